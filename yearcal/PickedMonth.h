#pragma once
// A month of the sheet as picking needs it, worked out once for the year,
// first month and starting day rather than at every pick: the date of its
// day 1 and the column that day stands in, so that a pick adds a day number
// to a date where it would otherwise encode two dates.

#include <cstdint>

#include "platform/Dates.h"
#include "yearcal/MonthGrid.h"

struct PickedMonth {
  std::int64_t year = 0;  // the sheet month's whole year
  int month = 1;          // [1, 12]
  // The encoder takes the month's 16-bit year; nothing below is set otherwise.
  bool encodable = false;
  TDateTime firstDate = 0.0;  // day 1, in the 16-bit year
  MonthGrid grid{1};
  int encodedDays = 0;  // the month's length in the 16-bit year, [28, 31]

  // Month `month` of `year`, laid out from `startingDay`.
  static PickedMonth Of(std::int64_t year, int month, TStartDay startingDay) noexcept;
};
