#include "yearcal/MonthGrid.h"

int WeekdayColumn(int dayOfWeek, TStartDay startingDay) noexcept {
  const int column = dayOfWeek - startingDay;  // sdSunday counts 0, sdMonday 1
  return column <= 0 ? 7 : column;             // Sunday goes last when weeks start on Monday
}

MonthGrid MonthGrid::Of(std::uint16_t year, std::uint16_t month, TStartDay startingDay) {
  return StartingOn(EncodeDay(year, month, 1), startingDay);
}

MonthGrid MonthGrid::StartingOn(const CalendarDay& firstDay, TStartDay startingDay) noexcept {
  return MonthGrid(WeekdayColumn(DayOfWeek(firstDay), startingDay));
}
