/*
 * Writes an occurrence's RECURRENCE-ID from its series start, or an override's own one, and writes
 * a mark's dates for the legend.
 */
#include "marks/MarkedSpan.h"

#include <cstdio>

std::string RecurrenceIdOf(const MarkedSpan& span) {
  if (!span.event) return {};
  if (span.event->isOverride) return span.event->recurrenceId;
  if (span.seriesStart == MarkedSpan::kNotInSeries) return {};
  constexpr std::int64_t kDay = 86'400;
  // Floor division, so a start before 1970 falls on the day before: -1 gives day -1 and 86399
  // seconds.
  const std::int64_t days = span.seriesStart / kDay - (span.seriesStart % kDay < 0 ? 1 : 0);
  const std::int64_t seconds = span.seriesStart - days * kDay;
  const CalendarDay day = DayFromNumber(days);
  char text[32];
  // An all-day event gets a date; any other gets a time on its zone's wall clock, as seriesStart
  // keeps it, with Z only for a UTC start.
  if (span.event->allDay)
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
  else
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02d%s", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                  span.event->zone == "UTC" ? "Z" : "");
  return text;
}

std::string LegendDate(const MarkedSpan& span) {
  if (span.first == span.last) return IsoText(span.first);
  return IsoText(span.first) + ".." + IsoText(span.last);
}
