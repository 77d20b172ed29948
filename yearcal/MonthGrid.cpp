#include "yearcal/MonthGrid.h"

#include "platform/Dates.h"

int WeekdayColumn(int dayOfWeek, TStartDay startingDay) noexcept {
  const int column = dayOfWeek - startingDay;  // sdSunday counts 0, sdMonday 1
  return column <= 0 ? 7 : column;             // Sunday goes last when weeks start on Monday
}

MonthGrid MonthGrid::Of(std::uint16_t year, std::uint16_t month, TStartDay startingDay) {
  return MonthGrid(WeekdayColumn(DayOfWeek(EncodeDate(year, month, 1)), startingDay));
}
