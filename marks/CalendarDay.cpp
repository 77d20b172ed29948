/*
 * Converts civil dates to and from day counts since 1970-01-01 through std::chrono's sys_days, so
 * arithmetic runs on plain integers. MakeCalendarDay checks the fields before it builds a
 * CalendarDay, and DayFromNumber and AddDays clamp to years 1..9999, so what they return is a real
 * date.
 */
#include "marks/CalendarDay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/Dates.h"

namespace {

using namespace std::chrono;

// The day numbers of 0001-01-01 and 9999-12-31, the ends DayFromNumber clamps to; the first is
// negative, the second positive.
constexpr std::int64_t kFirstNumber = sys_days{year{1} / January / 1}.time_since_epoch().count();
constexpr std::int64_t kLastNumber = sys_days{year{9999} / December / 31}.time_since_epoch().count();

}  // namespace

std::string IsoText(const CalendarDay& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year), unsigned{d.month},
                unsigned{d.day});
  return text;
}

std::optional<CalendarDay> MakeCalendarDay(std::int64_t y, std::int64_t m, std::int64_t d) noexcept {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  // Tested only after the range check, so the narrowing casts cannot wrap; 2025-02-29 and
  // 2026-04-31 are refused here.
  if (d > DaysInMonth(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m))) return std::nullopt;
  return CalendarDay{static_cast<std::int32_t>(y), static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(d)};
}

std::int64_t DayNumber(const CalendarDay& d) noexcept {
  const sys_days day{year{d.year} / month{d.month} / std::chrono::day{d.day}};
  return day.time_since_epoch().count();
}

CalendarDay DayFromNumber(std::int64_t number) noexcept {
  // A number past either end becomes that end: kLastNumber + 5 gives 9999-12-31.
  const year_month_day ymd{sys_days{days{std::clamp(number, kFirstNumber, kLastNumber)}}};
  return CalendarDay{static_cast<std::int32_t>(static_cast<int>(ymd.year())),     // [1, 9999]
                     static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month())),  // [1, 12]
                     static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day()))};   // [1, 31]
}

CalendarDay AddDays(const CalendarDay& day, std::int64_t count) noexcept {
  // Both terms are far inside 64 bits once clamped: a day number needs 22.
  const std::int64_t bounded = std::clamp<std::int64_t>(count, -kLastNumber + kFirstNumber, kLastNumber - kFirstNumber);
  // A sum past the range is clamped again by DayFromNumber: 9999-12-30 plus 5 days gives
  // 9999-12-31.
  return DayFromNumber(DayNumber(day) + bounded);
}
