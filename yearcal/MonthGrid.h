#pragma once
// One month as a grid of seven weekday columns (1..7 from the left) and number
// rows (0..5 from the top), with no pixels in it: the cell each day sits in
// and the day each cell holds, one the exact inverse of the other. Painting,
// picking and the selection marker all place days through it.

#include <cstdint>

#include "platform/Dates.h"

enum TStartDay : std::uint8_t { sdSunday, sdMonday };

// The weekday column (1..7 from the left) of weekday w (1 = Sunday).
int WeekdayColumn(int dayOfWeek, TStartDay startingDay) noexcept;

struct DayCell {
  std::int64_t column = 1;  // weekday column, [1, 7]
  std::int64_t row = 0;     // number row, [0, 5] for the days of the month
  friend bool operator==(const DayCell&, const DayCell&) = default;
};

class MonthGrid final {
public:
  // The grid of a month whose day 1 lies in weekday column firstColumn, [1, 7].
  explicit constexpr MonthGrid(int firstColumn) noexcept : firstColumn_(firstColumn) {}

  // The grid of `month` in `year` as the date encoder takes them. Throws
  // EConvertError when the encoder cannot take the year or the month.
  static MonthGrid Of(std::uint16_t year, std::uint16_t month, TStartDay startingDay);
  // The grid of the month that begins on `firstDay`.
  static MonthGrid StartingOn(const CalendarDay& firstDay, TStartDay startingDay) noexcept;

  int FirstColumn() const noexcept { return firstColumn_; }

  // The cell of day `day`; days past the month's end run on into the rows
  // below, which is where the colour after the last day is taken from.
  DayCell CellOfDay(std::int64_t day) const noexcept {
    const std::int64_t n = day - 1 + (firstColumn_ - 1);  // cells before it, counted across rows
    return {n % 7 + 1, n / 7};
  }

  // The day a cell holds: below 1 for the empty cells before day 1 and past
  // the month's length for those after its last day.
  std::int64_t DayOfCell(DayCell cell) const noexcept { return 7 * cell.row + cell.column + 1 - firstColumn_; }

  // How many number rows a month of `days` days fills, [4, 6].
  std::int64_t Rows(std::int64_t days) const noexcept { return CellOfDay(days).row + 1; }

private:
  int firstColumn_;
};

// Day numbers stand right-aligned in columns two digits wide: a two-digit
// number starts at its column's left edge and a one-digit number one digit
// width further right, so 10 starts a digit further left than 9 would.
constexpr bool HasOneDigit(std::int64_t day) noexcept { return day <= 9; }
