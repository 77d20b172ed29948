#pragma once
// What a calendar's event says of itself, beyond its days and text: shared
// by every occurrence it yields, so a daily event over a year costs one.

#include <string>

struct MarkedEvent {
  std::string uid;           // UID, as written (may be empty)
  std::string location;      // LOCATION on one line; empty when none
  std::string zone;          // the zone of its start: a TZID as written, "UTC", or empty (all-day, or no zone)
  bool allDay = true;        // its start is a date, not a time
  bool repeats = false;      // it has a repeat rule or extra dates (RRULE, RDATE)
  bool isOverride = false;   // it replaces one occurrence of a series (it has a RECURRENCE-ID)
  std::string recurrenceId;  // of an event that replaces one occurrence: its RECURRENCE-ID as written
  bool floating = false;     // its times are read on the viewer's clock: no zone, or one that is not known
  std::string calendarName;  // X-WR-CALNAME of the calendar it stands in; empty when it has none
  // Where it is kept: nothing for an event of a file (its calendar's file
  // holds it); the resource's address and ETag for one read from a server.
  std::string href, etag;
  friend bool operator==(const MarkedEvent&, const MarkedEvent&) = default;
};
