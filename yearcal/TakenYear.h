#pragma once
// The number the calendar is given as its year and the year it draws: a
// value below 100 (negative ones too) means 1900 + value, so 26 is 1926 and
// 0 is 1900. The control's Year setter, the tools' checks of --year and the
// widget's holidays all read a value through this one rule, so what they
// check is what the sheet draws.

#include <cstdint>
#include <limits>

// The year a value stands for. The sum cannot overflow: the value is below 100.
constexpr std::int32_t TakenYear(std::int32_t value) noexcept { return value < 100 ? value + 1900 : value; }

// A value the calendar takes as `year`: the year itself from 100 on, 1900
// less below it (-1874 for 26). No value stands for a year below
// INT32_MIN + 1900; such a year is returned as it is.
constexpr std::int32_t ValueTakenAs(std::int32_t year) noexcept {
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min() + 1900;
  return year < 100 && year >= kLowest ? year - 1900 : year;
}
