#pragma once
// National public holidays of Portugal and Brazil, named in Portuguese, for
// any year 1..9999, from the rules of each country's law: fixed dates,
// dates counted from Easter Sunday, and the years in which a holiday was
// introduced or suspended. Holidays.cpp says what is drawn for the years
// before a country's rules begin.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Dates.h"
#include "marks/MarkedSpan.h"

enum class HolidayRegion : std::uint8_t { Portugal, Brazil };

// The `source` of every holiday span, apart from the indexes of marks files.
inline constexpr std::size_t kHolidaySource = std::numeric_limits<std::size_t>::max();

// "pt" or "br", in any case; nothing for any other code.
std::optional<HolidayRegion> HolidayRegionFromCode(std::string_view code);
// The region's code, as HolidayRegionFromCode reads it: "pt" or "br".
const char* HolidayRegionCode(HolidayRegion region) noexcept;

// One-day spans in date order; empty for a year outside 1..9999.
std::vector<MarkedSpan> PublicHolidays(HolidayRegion region, std::int32_t year);

// Easter Sunday of the Gregorian calendar (extended back before 1583), for
// a year in 1..9999.
CalendarDay EasterSunday(std::int32_t year) noexcept;
