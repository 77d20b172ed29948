#include "yearcal/IsoWeek.h"

int IsoWeekNumber(std::chrono::sys_days day) noexcept {
  using namespace std::chrono;
  // The Thursday of the day's week decides the week's year.
  const unsigned isoWeekday = weekday{day}.iso_encoding();  // [1, 7], Monday first
  const sys_days thursday = day - days{isoWeekday} + days{4};
  const sys_days newYear{year_month_day{thursday}.year() / January / 1};
  return static_cast<int>((thursday - newYear).count() / 7 + 1);  // [1, 53]
}

int WeekRowNumber(std::chrono::sys_days firstCell, bool sundayFirst) noexcept {
  return IsoWeekNumber(sundayFirst ? firstCell + std::chrono::days{1} : firstCell);
}
