#pragma once
// ISO 8601 week numbers: weeks run Monday to Sunday, and week 1 of a year is
// the one holding its first Thursday, so the days of a week always share one
// number even where the week straddles New Year.

#include <chrono>

// The ISO week number of `day`, 1..53.
int IsoWeekNumber(std::chrono::sys_days day) noexcept;

// The number a week row of the sheet shows, given the date of the row's
// first cell. A row that starts on Monday is exactly one ISO week. A row that
// starts on Sunday shows the week of its Monday: that week holds six of the
// row's seven days (Monday to Saturday), its Sunday closing the week before.
int WeekRowNumber(std::chrono::sys_days firstCell, bool sundayFirst) noexcept;
