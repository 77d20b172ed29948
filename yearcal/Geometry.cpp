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
  g.weekColumn = weekNumbers ? g.ColumnPitch() : 0;
  // Seven day columns wide, and the week numbers' column; eight lines high
  // (title, weekday initials and six week rows).
  g.cellWidth = ToPixel(g.weekColumn + 7 * g.ColumnPitch() + horzMonthGap);
  g.cellHeight = ToPixel(8 * g.RowPitch() + vertMonthGap);
  return g;
}

Geometry::Pick Geometry::PickAt(std::int64_t x, std::int64_t y) const noexcept {
  const PickPoint p = ShiftedForPicking(x, y);
  // C++ division truncates toward zero and the remainder takes the
  // dividend's sign, which is what points left of or above the control need.
  const std::int64_t i = p.x / cellWidth;  // month cell column, 0 for the first
  const std::int64_t rx = p.x % cellWidth;
  // A point on a week number picks the row's first column.
  const std::int64_t column =
      std::clamp<std::int64_t>((rx - (horzMonthGap >> 1) - weekColumn) / ColumnPitch() + 1, 1, 7);

  const std::int64_t j = p.y / cellHeight;  // month cell row
  const std::int64_t ry = p.y % cellHeight;
  const std::int64_t line = std::clamp<std::int64_t>((ry - (vertMonthGap >> 1)) / RowPitch(), 2, 7);

  return {std::clamp<std::int64_t>(numColumns * j + i + 1, 1, 12), {column, line - 2}};
}

TRect Geometry::CellRect(std::int64_t r, std::int64_t c) const noexcept {
  return {ToPixel(ColumnBoundary(c - 1)), ToPixel(RowBoundary(r - 1)), ToPixel(ColumnBoundary(c)),
          ToPixel(RowBoundary(r))};
}

int ToPixel(std::int64_t value) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
