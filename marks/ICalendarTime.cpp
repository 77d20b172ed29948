/*
 * Formats a libical time the way the file writes it, and finds the viewer's local day for an
 * instant.
 */
#include "marks/ICalendarTime.h"

#include <cstdio>
#include <ctime>

std::string WrittenTime(const icaltimetype& t) {
  char text[32];
  if (t.is_date) std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  else std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::optional<CalendarDay> LocalDay(std::int64_t instant) noexcept {
  const auto seconds = static_cast<std::time_t>(instant);
  std::tm local{};
  // localtime_r fails for an instant the platform cannot break down, and then there is no day.
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  return MakeCalendarDay(std::int64_t{local.tm_year} + 1900, std::int64_t{local.tm_mon} + 1, local.tm_mday);
}
