#pragma once
// The process-wide tables a calendar reads, set up for one test: the main
// window's Portuguese names go into WeekdayNames and MonthNames, and the
// tables, February's length included, are restored at the end of the scope.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Names.h"
#include "sheet/PortugueseNames.h"
#include "yearcal/YearCal.h"

class ScopedCalendarTables final {
public:
  ScopedCalendarTables() { UsePortugueseNames(); }
  ~ScopedCalendarTables() {
    WeekdayNames = weekdays_;
    MonthNames = months_;
    MonthDays = monthDays_;
  }
  ScopedCalendarTables(const ScopedCalendarTables&) = delete;
  ScopedCalendarTables& operator=(const ScopedCalendarTables&) = delete;

private:
  std::array<std::string, 8> weekdays_ = WeekdayNames;
  std::array<std::string, 13> months_ = MonthNames;
  std::array<std::uint8_t, 13> monthDays_ = MonthDays;
};
