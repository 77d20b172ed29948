#pragma once
// The run time's process-wide name tables. They start from the user's
// regional settings; the main window overwrites every entry.

#include <array>
#include <string>

// Abbreviated weekday names, index 1..7 with 1 = Sunday (index 0 unused). UTF-8.
extern std::array<std::string, 8> WeekdayNames;
// Full month names, index 1..12 with 1 = January (index 0 unused). UTF-8.
extern std::array<std::string, 13> MonthNames;

// Where a calendar's names are kept: the process-wide tables unless it has
// a pair of its own, indexed as those. Whoever lends its own tables keeps
// them alive as long as they are pointed at; neither pointer is null.
struct NameTables {
  std::array<std::string, 8>* weekdays = &WeekdayNames;
  std::array<std::string, 13>* months = &MonthNames;
  friend bool operator==(const NameTables&, const NameTables&) = default;
};
