#pragma once
// The calendar's layout in one place. Painting places month blocks, grid lines
// and day numbers with it, and picking inverts the same numbers, so what is
// drawn and what is picked cannot drift apart.
//
// Every length is widened to 64 bits before arithmetic: the byte-wide gaps
// never wrap when summed, and no product overflows for any measurement.

#include <cstdint>

#include "platform/Graphics.h"

struct Geometry {
  std::int64_t digitWidth = 0;    // px, width of "0" in the control's font
  std::int64_t digitHeight = 0;   // px, height of "0"
  std::int64_t cellWidth = 0;     // px, one month cell, as the last paint computed it
  std::int64_t cellHeight = 0;    // px
  std::int64_t horzDayGap = 0;    // px, [1, 255]
  std::int64_t vertDayGap = 0;    // px, [0, 50]
  std::int64_t horzMonthGap = 0;  // px, [2, 255]
  std::int64_t vertMonthGap = 0;  // px, [2, 255]
  std::int64_t numColumns = 4;    // 1, 2, 3, 4 or 6
  std::int64_t weekColumn = 0;    // px, the week-number column left of the weekdays: 0 or a column pitch

  // The layout for freshly measured digits: cell sizes computed, not given.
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

  friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Narrows a pixel coordinate to int, holding it to the int range; every
// coordinate a real font produces fits without change.
int ToPixel(std::int64_t value) noexcept;
