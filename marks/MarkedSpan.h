#pragma once
// One marked date or span of dates: a line of a date list, a public
// holiday, or one occurrence of a calendar's event. It is what every view
// of a calendar takes: the sheet's cells, the day's list and tooltip, the
// legend, print and export.

#include <cstddef>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "marks/MarkedEvent.h"
#include "platform/Dates.h"

struct MarkedSpan {
  CalendarDay first, last;  // inclusive; first <= last: the viewer's local days it touches
  std::string text{};       // UTF-8, one line, may be empty
  std::size_t source = 0;   // which input it came from: the index of its marks file, or kHolidaySource
  // An event's occurrence at a time of day: its start and end in seconds
  // since 1970-01-01 00:00 UTC, the end excluded; a time without a zone is
  // read on the viewer's clock, as if that clock were UTC (event->floating).
  // Both 0 for all-day events, date-list lines and holidays.
  std::int64_t start = 0, end = 0;
  // Of an occurrence of a repeating event: the start its series gives it,
  // which names it wherever a change moved it, in seconds since 1970 on the
  // wall clock of the event's zone (midnight for an all-day event);
  // kNotInSeries for anything else. RecurrenceIdOf writes it out. Kept as a
  // number: a daily event's occurrences are many.
  std::int64_t seriesStart = kNotInSeries;
  std::shared_ptr<const MarkedEvent> event{};  // none for a date-list line or a holiday
  static constexpr std::int64_t kNotInSeries = INT64_MIN;
  friend bool operator==(const MarkedSpan& a, const MarkedSpan& b) {
    return a.first == b.first && a.last == b.last && a.text == b.text && a.source == b.source &&
           a.start == b.start && a.end == b.end && a.seriesStart == b.seriesStart &&
           (a.event == b.event || (a.event && b.event && *a.event == *b.event));
  }
};

// The RECURRENCE-ID that names an occurrence of a repeating event, or an
// event that replaces one, as iCalendar writes it in its start's zone
// ("20260105", "20260105T090000", "20260105T090000Z"); empty for any other
// mark.
std::string RecurrenceIdOf(const MarkedSpan& span);

// "2026-04-25" for one day, "2026-08-03..2026-08-14" for a span.
std::string LegendDate(const MarkedSpan& span);
