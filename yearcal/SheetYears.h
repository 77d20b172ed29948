#pragma once
// The years one sheet's days belong to: twelve months from its first month,
// so a sheet that starts after January reaches into the year after its own.
// What reads marks for a sheet reads them for both years.

#include <cstdint>
#include <limits>

// The last year whose days the sheet of `year` from `firstMonth` ([1, 12])
// shows. The largest year has no next one to reach into.
constexpr std::int32_t LastYearOfSheet(std::int32_t year, int firstMonth) noexcept {
  return firstMonth > 1 && year < std::numeric_limits<std::int32_t>::max() ? year + 1 : year;
}
