#pragma once
// A civil date of the proleptic Gregorian calendar, as marks and holidays
// name it: comparable, printable, and convertible to a day count for
// arithmetic across months and years.

#include <cstdint>
#include <optional>
#include <string>

struct CalendarDay {
  std::int32_t year = 1;
  std::uint8_t month = 1, day = 1;
  friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;
};

// "2026-04-25"; years below 1000 are padded to four digits ("0033-04-03").
std::string IsoText(const CalendarDay& day);

// The day when year/month/day names one in 1..9999, else nothing.
std::optional<CalendarDay> MakeCalendarDay(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// Days since 1970-01-01 (negative before), and back. DayFromNumber is total
// over the dates of years 1..9999; outside them it clamps to the nearest end.
std::int64_t DayNumber(const CalendarDay& day) noexcept;
CalendarDay DayFromNumber(std::int64_t number) noexcept;

// The day `count` days after (or before, when negative) `day`, clamped to
// 1-01-01 .. 9999-12-31.
CalendarDay AddDays(const CalendarDay& day, std::int64_t count) noexcept;
