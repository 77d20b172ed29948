#pragma once
// Times as libical gives them (icaltimetype), as the reader counts them:
// days and seconds since 1970-01-01 on the time's own wall clock or as an
// instant, lengths widened and bounded. The small ones are here, inline:
// the reader calls them for every instance of every event.

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Dates.h"

inline constexpr std::int64_t kSecondsPerDay = 86'400;
// Longer events are cut there: no file needs more, and day arithmetic on the
// length then stays far from overflow.
inline constexpr std::int64_t kLongestDays = 4'000'000;  // about 11,000 years

// Days since 1970-01-01 of a year/month/day as libical gives them (checked
// by Exists, or normalised: years 0..10000 at most); std::chrono handles far
// more.
inline std::int64_t WallDayNumber(const icaltimetype& t) noexcept {
  using namespace std::chrono;
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count();
}

inline std::int64_t WallSeconds(const icaltimetype& t) noexcept {
  const std::int64_t clock = t.is_date ? 0 : std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
  return WallDayNumber(t) * kSecondsPerDay + clock;
}

// Whether a date or time as written can exist: libical keeps 30 February or
// hour 25 as written and would move it to another day.
inline bool Exists(const icaltimetype& t) noexcept {
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1) return false;
  if (t.day > icaltime_days_in_month(t.month, t.year)) return false;
  return t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
                       t.second <= 60);  // 60: a leap second
}

// As written in the file: YYYYMMDD for a date, YYYYMMDDTHHMMSS for a time.
std::string WrittenTime(const icaltimetype& t);

inline bool IsFloating(const icaltimetype& t) noexcept { return t.is_date || t.zone == nullptr; }

// Seconds since the epoch of the instant a time names; a floating time
// counts as if it were UTC, which keeps it comparable with itself.
inline std::int64_t InstantSeconds(icaltimetype t) noexcept {
  if (!IsFloating(t) && !icaltime_is_utc(t))
    icaltimezone_convert_time(&t, const_cast<icaltimezone*>(t.zone), icaltimezone_get_utc_timezone());
  return WallSeconds(t);
}

// A time moved by a number of seconds on its own wall clock.
inline icaltimetype Shifted(icaltimetype t, std::int64_t seconds) noexcept {
  seconds = std::clamp<std::int64_t>(seconds, -kLongestDays * kSecondsPerDay, kLongestDays * kSecondsPerDay);
  icaltime_adjust(&t, static_cast<int>(seconds / kSecondsPerDay), 0, 0, static_cast<int>(seconds % kSecondsPerDay));
  return t;
}

// The viewer's date at a moment given as InstantSeconds of a zoned time.
std::optional<CalendarDay> LocalDay(std::int64_t instant) noexcept;

inline std::int64_t FloorDays(std::int64_t seconds) noexcept {
  std::int64_t days = seconds / kSecondsPerDay;
  if (seconds % kSecondsPerDay < 0) --days;  // toward minus infinity
  return days;
}

// A duration in seconds, widened before it is added up: libical's own sum is
// a plain int that a long DURATION overflows.
inline std::int64_t DurationSeconds(const icaldurationtype& d) noexcept {
  const std::int64_t seconds = (std::int64_t{d.weeks} * 7 + d.days) * kSecondsPerDay + std::int64_t{d.hours} * 3600 +
                               std::int64_t{d.minutes} * 60 + d.seconds;  // each term below 2^32 * 604800
  return d.is_neg ? -seconds : seconds;
}

// A length as an event may have it: in days (at least one) for an all-day
// event, else in seconds, and at most kLongestDays days long.
inline std::int64_t ClampLength(std::int64_t length, bool inDays) noexcept {
  return std::clamp<std::int64_t>(length, inDays ? 1 : 0, inDays ? kLongestDays : kLongestDays * kSecondsPerDay);
}
