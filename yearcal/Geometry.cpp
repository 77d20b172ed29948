/*
 * Builds the layout from measured digit sizes and gaps, then derives the month cell sizes from
 * them; CellRect places cells on the boundaries those sizes give, and ToPixel narrows each
 * coordinate to int.
 */
#include "yearcal/Geometry.h"

#include <algorithm>
#include <limits>

Geometry Geometry::Measure(std::int64_t digitWidth, std::int64_t digitHeight,
                           std::int64_t horzDayGap, std::int64_t vertDayGap,
                           std::int64_t horzMonthGap, std::int64_t vertMonthGap,
                           std::int64_t numColumns, bool weekNumbers) noexcept {
  Geometry g;
  g.digitWidth = digitWidth;
  g.digitHeight = digitHeight;
  g.horzDayGap = horzDayGap;
  g.vertDayGap = vertDayGap;
  g.horzMonthGap = horzMonthGap;
  g.vertMonthGap = vertMonthGap;
  g.numColumns = numColumns;
  // Set before the cell width, which adds it in.
  g.weekColumn = weekNumbers ? g.ColumnPitch() : 0;
  // Seven day columns wide, and the week numbers' column; eight lines high
  // (title, weekday initials and six week rows).
  g.cellWidth = ToPixel(g.weekColumn + 7 * g.ColumnPitch() + horzMonthGap);
  // Digit height 13, day gap 2, month gap 4: 8 * 15 + 4 = 124.
  g.cellHeight = ToPixel(8 * g.RowPitch() + vertMonthGap);
  return g;
}

TRect Geometry::CellRect(std::int64_t r, std::int64_t c) const noexcept {
  // Neighbouring cells share a boundary, so cells abut without overlap.
  return {ToPixel(ColumnBoundary(c - 1)), ToPixel(RowBoundary(r - 1)), ToPixel(ColumnBoundary(c)),
          ToPixel(RowBoundary(r))};
}

int ToPixel(std::int64_t value) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
