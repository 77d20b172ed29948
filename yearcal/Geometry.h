#pragma once
// The calendar's layout in one place. Painting places month blocks, grid lines
// and day numbers with it, and picking inverts the same numbers from a grid
// moved half a day gap left and up (ShiftedForPicking). So a pick's edges sit
// on the drawn lines, except with odd gaps: when both horizontal gaps are odd
// the edge between two month cells lies one pixel right of the drawn column
// boundary, and when both vertical gaps are odd one pixel below the drawn row
// boundary.
//
// Every length is widened to 64 bits before arithmetic: the byte-wide gaps
// never wrap when summed, and no product overflows for any measurement.

#include <algorithm>
#include <cstdint>

#include "platform/Graphics.h"
#include "yearcal/MonthGrid.h"

struct Geometry {
  std::int64_t digitWidth = 0;    // px, width of "0" in the control's font
  std::int64_t digitHeight = 0;   // px, height of "0"
  std::int64_t cellWidth = 0;     // px, one month cell, held to the int range the control keeps it in
  std::int64_t cellHeight = 0;    // px
  std::int64_t horzDayGap = 0;    // px, [1, 255]
  std::int64_t vertDayGap = 0;    // px, [0, 50]
  std::int64_t horzMonthGap = 0;  // px, [2, 255]
  std::int64_t vertMonthGap = 0;  // px, [2, 255]
  std::int64_t numColumns = 4;    // 1, 2, 3, 4 or 6
  std::int64_t weekColumn = 0;    // px, the week numbers' column left of the weekdays: 0 or a column pitch

  // The layout for freshly measured digits: cell sizes computed, not given,
  // and held to the int range, so the paint draws with the very sizes the
  // control keeps for picking.
  static Geometry Measure(std::int64_t digitWidth, std::int64_t digitHeight,
                          std::int64_t horzDayGap, std::int64_t vertDayGap,
                          std::int64_t horzMonthGap, std::int64_t vertMonthGap,
                          std::int64_t numColumns, bool weekNumbers = false) noexcept;

  // A weekday column: two digits and a day gap.
  std::int64_t ColumnPitch() const noexcept { return 2 * digitWidth + horzDayGap; }
  // A text line: one digit height and a day gap.
  std::int64_t RowPitch() const noexcept { return digitHeight + vertDayGap; }
  // From the left edge of weekday column 1 to the right edge of column 7.
  std::int64_t GridWidth() const noexcept { return 14 * digitWidth + 6 * horzDayGap; }
  std::int64_t Rows() const noexcept { return 12 / numColumns; }

  // Month cells abut on these boundaries, k = 0 .. numColumns (or Rows()).
  // The first ones lie at 0 or left of / above the control.
  std::int64_t ColumnBoundary(std::int64_t k) const noexcept {
    return k * cellWidth + (horzMonthGap >> 1) - ((horzMonthGap + horzDayGap) >> 1);
  }
  std::int64_t RowBoundary(std::int64_t k) const noexcept {
    return k * cellHeight + (vertMonthGap >> 1) - ((vertMonthGap + vertDayGap) >> 1);
  }
  // The cell in row r, column c (both from 1), holding month (r-1)*numColumns + c.
  TRect CellRect(std::int64_t r, std::int64_t c) const noexcept;

  // Inside a month block, from its top-left corner: the left edge of weekday
  // column `column` (1..7), the top of line `line` (0 the title, 1 the weekday
  // initials) and the top of number row `row` (0..5).
  std::int64_t ColumnOffset(std::int64_t column) const noexcept { return (column - 1) * ColumnPitch(); }
  std::int64_t LineOffset(std::int64_t line) const noexcept { return line * RowPitch(); }
  std::int64_t NumberRowOffset(std::int64_t row) const noexcept { return LineOffset(2 + row); }
  // Where day `day`'s number starts, from its column's left edge.
  std::int64_t NumberIndent(std::int64_t day) const noexcept { return HasOneDigit(day) ? digitWidth : 0; }

  // Top-left corner of month m's block (m in 1..12): the left edge of its
  // first weekday column (right of the week numbers) and the top of its
  // title line.
  std::int64_t MonthLeft(std::int64_t m) const noexcept {
    return (horzMonthGap >> 1) + weekColumn + ((m - 1) % numColumns) * cellWidth;
  }
  std::int64_t MonthTop(std::int64_t m) const noexcept {
    return (vertMonthGap >> 1) + ((m - 1) / numColumns) * cellHeight;
  }

  // The size the control gives itself: the last column boundary, and the
  // rows less the trailing gaps.
  std::int64_t Width() const noexcept { return ColumnBoundary(numColumns); }
  std::int64_t Height() const noexcept {
    return Rows() * cellHeight - vertMonthGap + 2 * (vertMonthGap >> 1) - vertDayGap;
  }

  // A point on the grid that picking measures from.
  struct PickPoint {
    std::int64_t x = 0, y = 0;
  };
  // Picking measures from the drawn grid moved half a day gap left and up, so
  // the gap between two weekday columns (or two lines) is shared by the
  // numbers on either side: a press just beside a number still picks it. The
  // month cells move with the grid; with odd gaps their edges thus sit one
  // pixel off the drawn lines.
  PickPoint ShiftedForPicking(std::int64_t x, std::int64_t y) const noexcept {
    return {x + (horzDayGap >> 1), y + (vertDayGap >> 1)};
  }

  // What a point picks: a month and a cell of its grid.
  struct Pick {
    std::int64_t month = 1;  // [1, 12]
    DayCell cell;            // column [1, 7], number row [0, 5]
  };
  // Every point picks, inside the control or not: whatever lies around a
  // block belongs to its nearest cell, and points before January or after
  // December pick those months. Needs positive cell sizes and pitches.
  // Inline: a press picks in tens of nanoseconds, and a call is a good part of it.
  Pick PickAt(std::int64_t x, std::int64_t y) const noexcept {
    const PickPoint p = ShiftedForPicking(x, y);
    // C++ division truncates toward zero and the remainder takes the
    // dividend's sign, which is what points left of or above the control need.
    const std::int64_t i = p.x / cellWidth;  // month cell column, 0 for the first
    const std::int64_t rx = p.x % cellWidth;
    // A point on a week number picks the row's first column.
    const std::int64_t column = std::clamp<std::int64_t>((rx - (horzMonthGap >> 1) - weekColumn) / ColumnPitch() + 1, 1, 7);

    const std::int64_t j = p.y / cellHeight;  // month cell row
    const std::int64_t ry = p.y % cellHeight;
    const std::int64_t line = std::clamp<std::int64_t>((ry - (vertMonthGap >> 1)) / RowPitch(), 2, 7);

    return {std::clamp<std::int64_t>(numColumns * j + i + 1, 1, 12), {column, line - 2}};
  }

  friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Narrows a pixel coordinate to int, holding it to the int range; every
// coordinate a real font produces fits without change.
int ToPixel(std::int64_t value) noexcept;
