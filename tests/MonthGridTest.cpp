// The month grid on its own: where each day of a month sits, which day each
// cell holds, and where a pick passes from one month cell to the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/Dates.h"
#include "yearcal/Geometry.h"
#include "yearcal/MonthGrid.h"

namespace {

// For every place day 1 can take, the cell of a day and the day of a cell
// undo each other, and the days of the month fill the cells row by row.
TEST(MonthGrid, CellOfDayAndDayOfCellAreInverse) {
  for (int first = 1; first <= 7; ++first) {
    SCOPED_TRACE(first);
    const MonthGrid grid(first);
    EXPECT_EQ(grid.CellOfDay(1), (DayCell{first, 0}));
    DayCell previous = grid.CellOfDay(1);
    for (std::int64_t day = 1; day <= 31; ++day) {
      const DayCell cell = grid.CellOfDay(day);
      ASSERT_GE(cell.column, 1) << day;
      ASSERT_LE(cell.column, 7) << day;
      ASSERT_LE(cell.row, 5) << day;
      EXPECT_EQ(grid.DayOfCell(cell), day);
      if (day > 1) {
        const bool nextInRow = cell == DayCell{previous.column + 1, previous.row};
        const bool startsRow = cell == DayCell{1, previous.row + 1} && previous.column == 7;
        EXPECT_TRUE(nextInRow || startsRow) << day;
      }
      previous = cell;
    }
    // The cells around the month hold days outside it.
    EXPECT_EQ(grid.DayOfCell({1, 0}), 2 - first);
    EXPECT_EQ(grid.DayOfCell({7, 5}), 43 - first);
  }
}

struct MonthCase {
  std::uint16_t year, month;
  TStartDay start;
  int firstColumn;
  DayCell last;
  std::int64_t rows;
};

TEST(MonthGrid, RealMonths) {
  const MonthCase cases[] = {
      {2001, 1, sdSunday, 2, {4, 4}, 5},   // starts on a Monday
      {2009, 2, sdSunday, 1, {7, 3}, 4},   // 28 days from column 1 fill exactly four rows
      {2001, 12, sdSunday, 7, {2, 5}, 6},  // from Saturday, 31 days need all six rows
      {2001, 4, sdMonday, 7, {1, 5}, 6},   // a Sunday goes last when weeks start on Monday
      {2024, 2, sdMonday, 4, {4, 4}, 5},   // leap February
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const MonthGrid grid = MonthGrid::Of(c.year, c.month, c.start);
    const int days = DaysInMonth(c.year, c.month);
    EXPECT_EQ(grid.FirstColumn(), c.firstColumn);
    EXPECT_EQ(grid.CellOfDay(days), c.last);
    EXPECT_EQ(grid.Rows(days), c.rows);
  }
}

TEST(MonthGrid, YearsTheEncoderCannotTakeThrow) {
  for (const std::uint16_t year : {std::uint16_t{0}, std::uint16_t{10000}, std::uint16_t{65535}}) {
    EXPECT_THROW(MonthGrid::Of(year, 1, sdSunday), EConvertError) << year;
  }
  EXPECT_THROW(MonthGrid::Of(2001, 13, sdSunday), EConvertError);
}

// The first point, walking right or down from the control's corner, that
// picks a month other than January.
std::optional<std::int64_t> FirstXOfFebruary(const Geometry& g) {
  for (std::int64_t x = 0; x < g.Width(); ++x) {
    if (g.PickAt(x, 30).month == 2) return x;
  }
  return std::nullopt;
}
std::optional<std::int64_t> FirstYOfSecondRow(const Geometry& g) {
  for (std::int64_t y = 0; y < g.Height(); ++y) {
    if (g.PickAt(5, y).month == 1 + g.numColumns) return y;
  }
  return std::nullopt;
}

struct GapParity {
  std::int64_t dayGap, monthGap;
  std::int64_t offBy;  // px the pick's edge lies past the drawn boundary
};

// The pick's cell edges sit on the drawn boundaries, except one pixel right
// (below) when the day gap and the month gap are both odd.
TEST(GeometryPick, CellEdgesAgainstTheDrawnBoundaries) {
  const GapParity cases[] = {{8, 10, 0}, {7, 10, 0}, {8, 9, 0}, {7, 9, 1}, {1, 255, 1}, {0, 2, 0}};
  for (const GapParity& c : cases) {
    SCOPED_TRACE(std::to_string(c.dayGap) + " / " + std::to_string(c.monthGap));
    const Geometry across = Geometry::Measure(6, 13, c.dayGap, 0, c.monthGap, 8, 4);
    EXPECT_EQ(FirstXOfFebruary(across), across.ColumnBoundary(1) + c.offBy);
    const Geometry down = Geometry::Measure(6, 13, 8, c.dayGap, 10, c.monthGap, 4);
    EXPECT_EQ(FirstYOfSecondRow(down), down.RowBoundary(1) + c.offBy);
  }
}

}  // namespace
