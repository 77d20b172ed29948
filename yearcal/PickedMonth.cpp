/*
 * Works out a sheet month once for picking; when the encoder refuses day 1, only year and month
 * are set and encodable stays false.
 */
#include "yearcal/PickedMonth.h"

#include <optional>

PickedMonth PickedMonth::Of(std::int64_t year, int month, TStartDay startingDay) noexcept {
  PickedMonth picked;
  picked.year = year;
  picked.month = month;
  const std::uint16_t encoded = EncoderYear(year);
  const std::optional<CalendarDay> first = MakeCalendarDay(encoded, month, 1);
  if (!first) return picked;
  picked.encodable = true;
  picked.firstDate = DateOf(*first);
  picked.grid = MonthGrid::StartingOn(*first, startingDay);
  picked.encodedDays = DaysInMonth(encoded, static_cast<std::uint16_t>(month));
  return picked;
}
