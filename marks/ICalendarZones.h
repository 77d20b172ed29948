#pragma once
// The zones a calendar file's TZIDs name, for one reading of the file: a
// zone the file defines (VTIMEZONE), in the event's own calendar first; an
// IANA name, bare or behind a prefix; another name the platform knows (a
// Windows name); and the zone a calendar's X-WR-TIMEZONE gives its floating
// times. Each is looked up once per calendar and name, and each name no one
// knows is said once.

#include <libical/ical.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct MarksReading;
class MarksWarnings;

class ICalendarZones final {
public:
  ICalendarZones(const MarksReading& reading, MarksWarnings& warnings) : reading_(reading), warnings_(warnings) {}

  // The file's calendars, in file order: a TZID its own calendar does not
  // define is looked for in the others.
  void AddCalendar(icalcomponent* calendar) { calendars_.push_back(calendar); }

  // The zone of a TZID parameter; none, said once for each name, for one
  // that is unknown: its times are then read as times without a zone on
  // the viewer's clock, as calendar programs read them. Throws EventSkipped
  // for a zone the file defines in a way that cannot be followed.
  icaltimezone* Zone(icalcomponent* calendar, std::string_view tzid);

  // The zone a calendar's X-WR-TIMEZONE gives its floating times, once per
  // calendar; none when it names none (said once).
  icaltimezone* FloatingZone(icalcomponent* calendar);

private:
  icaltimezone* LookUp(icalcomponent* calendar, std::string_view tzid);
  icaltimezone* FindZone(icalcomponent* calendar, const std::string& tzid);
  icaltimezone* KnownZone(const std::string& tzid) const;

  const MarksReading& reading_;
  MarksWarnings& warnings_;
  std::vector<icalcomponent*> calendars_;
  struct FoundZone {
    icaltimezone* zone = nullptr;  // none for an unknown name
    std::string why;               // why a zone the file defines cannot be followed
  };
  std::map<icalcomponent*, std::map<std::string, FoundZone, std::less<>>> zones_;  // by calendar, then TZID
  std::map<icalcomponent*, icaltimezone*> floatingZones_;                           // by calendar
  std::set<std::string, std::less<>> unknownZones_;                                 // said once each
};
