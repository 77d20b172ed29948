// The whole paint of the calendar on a recording canvas: the size it gives
// itself, the border and the grid in both styles, the current month's fill,
// February's length, the places of the twelve blocks, size settling, and a
// year that cannot be drawn.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "tests/support/PixelReplay.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/Geometry.h"
#include "yearcal/YearCal.h"

namespace {

constexpr TColor kLineColor = clGreen;  // no other call uses it

// A calendar with the main window's settings on a host that paints at once.
// The recording canvas measures "0" as 6 x 13, as the window's font does.
class Layout : public ::testing::Test {
protected:
  Layout() {
    host.showing = false;  // no paint for every setter below
    calendar.SetColor(clBtnFace);
    calendar.SetBorder(boRaised);
    calendar.SetLineColor(kLineColor);
    calendar.SetYear(2001);
    host.showing = true;
  }

  // Paints until the size has settled, then once more on a clean recording.
  void Paint() {
    host.RunPending();
    canvas.Clear();
    host.PaintNow();
    ASSERT_FALSE(host.pending) << "the settled size changed again";
  }

  std::vector<LineCall> GridLines() const {
    std::vector<LineCall> lines;
    for (const LineCall& line : canvas.Lines())
      if (line.color == kLineColor) lines.push_back(line);
    return lines;
  }

  // The block origins, read from the first weekday initial of each block.
  std::vector<TPoint> BlockOrigins() const {
    std::vector<TPoint> origins;
    int initials = 0;
    for (const TextOutCall& text : canvas.Texts())
      if (text.color == calendar.WeekColor() && initials++ % 7 == 0)
        origins.push_back({text.x - calendar.DigitWidth, text.y - (calendar.DigitHeight + calendar.VertDayGap())});
    return origins;
  }

  PixelReplay Pixels() const {
    PixelReplay pixels(calendar.Width(), calendar.Height(), 0x123456);
    pixels.Replay(canvas);
    return pixels;
  }

  ScopedCalendarTables tables;
  TDRYearCal calendar;
  TestHost host{calendar};
  RecordingCanvas& canvas = host.canvas;
};

std::vector<TPoint> Origins(const std::vector<int>& lefts, const std::vector<int>& tops) {
  std::vector<TPoint> origins;
  for (int top : tops)
    for (int left : lefts) origins.push_back({left, top});
  return origins;
}

TEST_F(Layout, MainWindowCalendar) {
  Paint();
  EXPECT_EQ(calendar.DigitWidth, 6);
  EXPECT_EQ(calendar.DigitHeight, 13);
  EXPECT_EQ(calendar.MonthCellWidth, 150);
  EXPECT_EQ(calendar.MonthCellHeight, 112);
  EXPECT_EQ(calendar.Width(), 596);
  EXPECT_EQ(calendar.Height(), 336);

  const Geometry g = calendar.CurrentGeometry();
  const std::int64_t columns[] = {-4, 146, 296, 446, 596};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(g.ColumnBoundary(k), columns[k]) << k;
  const std::int64_t rows[] = {0, 112, 224, 336};
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(g.RowBoundary(k), rows[k]) << k;
  EXPECT_EQ(g.CellRect(1, 1), (TRect{-4, 0, 146, 112}));
  EXPECT_EQ(g.CellRect(3, 4), (TRect{446, 224, 596, 336}));

  EXPECT_EQ(BlockOrigins(), Origins({5, 155, 305, 455}, {4, 116, 228}));
  EXPECT_EQ(canvas.Fills().front(), (FillRectCall{{0, 0, 596, 336}, clBtnFace}));
}

TEST_F(Layout, FlatLinesSitOnTheColumnBoundariesAndAboveTheRowBoundaries) {
  calendar.SetCtl3D(false);
  Paint();
  const std::vector<LineCall> expected = {
      {{146, 1}, {146, 335}, kLineColor}, {{296, 1}, {296, 335}, kLineColor}, {{446, 1}, {446, 335}, kLineColor},
      {{1, 111}, {595, 111}, kLineColor}, {{1, 223}, {595, 223}, kLineColor},
  };
  EXPECT_EQ(GridLines(), expected);
}

struct ColumnsCase {
  std::uint8_t columns;
  int width, height;
  int verticals, horizontals;
};

class LayoutColumns : public Layout, public ::testing::WithParamInterface<ColumnsCase> {};

TEST_P(LayoutColumns, SizeAndLines) {
  const ColumnsCase c = GetParam();
  calendar.SetCtl3D(false);
  calendar.SetNumColumns(c.columns);
  Paint();
  EXPECT_EQ(calendar.Width(), c.width);
  EXPECT_EQ(calendar.Height(), c.height);
  int verticals = 0, horizontals = 0;
  for (const LineCall& line : GridLines()) {
    verticals += line.from.X == line.to.X;
    horizontals += line.from.Y == line.to.Y;
  }
  EXPECT_EQ(verticals, c.verticals);
  EXPECT_EQ(horizontals, c.horizontals);
  EXPECT_EQ(BlockOrigins().size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Columns, LayoutColumns,
                         ::testing::Values(ColumnsCase{1, 146, 1344, 0, 11}, ColumnsCase{2, 296, 672, 1, 5},
                                           ColumnsCase{3, 446, 448, 2, 3}, ColumnsCase{4, 596, 336, 3, 2},
                                           ColumnsCase{6, 896, 224, 5, 1}));

TEST_F(Layout, OddGaps) {
  canvas.digitHeight = 11;
  calendar.SetCtl3D(false);
  calendar.SetNumColumns(3);
  calendar.SetVertDayGap(3);
  calendar.SetHorzDayGap(5);
  calendar.SetVertMonthGap(7);
  calendar.SetHorzMonthGap(9);
  Paint();
  EXPECT_EQ(calendar.MonthCellWidth, 128);
  EXPECT_EQ(calendar.MonthCellHeight, 119);
  EXPECT_EQ(calendar.Width(), 381);
  EXPECT_EQ(calendar.Height(), 472);
  const std::vector<LineCall> expected = {
      {{125, 1}, {125, 471}, kLineColor}, {{253, 1}, {253, 471}, kLineColor}, {{1, 116}, {380, 116}, kLineColor},
      {{1, 235}, {380, 235}, kLineColor}, {{1, 354}, {380, 354}, kLineColor},
  };
  EXPECT_EQ(GridLines(), expected);
  EXPECT_EQ(BlockOrigins(), Origins({4, 132, 260}, {3, 122, 241, 360}));
}

TEST_F(Layout, GapSumsDoNotWrapAtAByte) {
  calendar.SetHorzMonthGap(200);
  calendar.SetHorzDayGap(100);
  calendar.SetVertMonthGap(255);
  calendar.SetVertDayGap(50);
  Paint();
  EXPECT_EQ(calendar.MonthCellWidth, 7 * (12 + 100) + 200);
  EXPECT_EQ(calendar.MonthCellHeight, 8 * (13 + 50) + 255);
  // (200 + 100) shr 1 = 150 and (255 + 50) shr 1 = 152, not the halves of the sums' low bytes.
  EXPECT_EQ(calendar.Width(), 4 * 984 - 150 + 100);
  EXPECT_EQ(calendar.Height(), 3 * 759 - 1 - 50);
  const Geometry g = calendar.CurrentGeometry();
  EXPECT_EQ(g.ColumnBoundary(0), -50);
  EXPECT_EQ(g.RowBoundary(0), 127 - 152);
  EXPECT_EQ(BlockOrigins().front(), (TPoint{100, 127}));
}

// Gaps drawn at a ratio, for a sheet drawn larger or smaller than its
// gaps were set for: the paint's size is the one LayoutFor measures, the
// gap properties keep their values, each gap is rounded half up and held at
// its setter's least value, and a ratio with a part below 1 is refused.
TEST_F(Layout, GapsDrawnAtARatio) {
  struct Case {
    GapScale scale;
    int cellWidth, width, height;
  };
  const Case cases[] = {
      {{1, 1}, 150, 596, 336},
      {{2, 1}, 7 * (12 + 16) + 20, 856, 360},  // gaps 16, 0, 16 and 20
      {{3, 2}, 7 * (12 + 12) + 15, 726, 348},  // 12 from 12, 15 from 15
      {{1, 8}, 7 * (12 + 1) + 2, 372, 318},    // 1 from 1, 2 held up from 1 (both month gaps)
      {{0, 1}, 150, 596, 336},                 // refused: stays 1/1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale.numerator << "/" << c.scale.denominator);
    calendar.SetGapScale({1, 1});
    calendar.SetGapScale(c.scale);
    const Geometry measured = calendar.LayoutFor(canvas, calendar.Font(), calendar.DrawnGapScale());
    Paint();
    EXPECT_EQ(calendar.MonthCellWidth, c.cellWidth);
    EXPECT_EQ(calendar.Width(), c.width);
    EXPECT_EQ(calendar.Height(), c.height);
    EXPECT_EQ(measured.Width(), c.width);
    EXPECT_EQ(measured.Height(), c.height);
    EXPECT_EQ(calendar.HorzDayGap(), 8);
    EXPECT_EQ(calendar.HorzMonthGap(), 10);
    // The blocks stand where the geometry picking uses puts them.
    const Geometry g = calendar.CurrentGeometry();
    EXPECT_EQ(BlockOrigins().back(), (TPoint{ToPixel(g.MonthLeft(12)), ToPixel(g.MonthTop(12))}));
  }
}

// A canvas whose "0" grows with the font: width half the height, in px.
class FontSizedCanvas final : public TCanvas {
public:
  void TextOut(int, int, std::string_view) override {}
  int TextWidth(std::string_view) override { return Font.Height / 2; }
  int TextHeight(std::string_view) override { return Font.Height; }
  void FillRect(const TRect&) override {}
  void LineTo(int, int) override {}
  void Polygon(std::span<const TPoint>) override {}
};

TEST(LayoutFor, MeasuresInTheFontItIsGivenAndLeavesTheCanvasFont) {
  ScopedCalendarTables tables;
  TDRYearCal calendar;
  FontSizedCanvas canvas;
  canvas.Font.Height = 7;
  TFont font = calendar.Font();
  font.Height = 30;
  const Geometry g = calendar.LayoutFor(canvas, font, {2, 1});
  EXPECT_EQ(g.digitWidth, 15);
  EXPECT_EQ(g.digitHeight, 30);
  EXPECT_EQ(g.horzDayGap, 16);
  EXPECT_EQ(g.Width(), Geometry::Measure(15, 30, 16, 0, 20, 16, 4).Width());
  EXPECT_EQ(canvas.Font.Height, 7);
}

TEST(Geometry, LargeMeasurementsNeitherOverflowNorWrap) {
  const auto big = std::numeric_limits<int>::max();
  const Geometry g = Geometry::Measure(big, big, 255, 50, 255, 255, 1);
  EXPECT_EQ(g.GridWidth(), 14 * std::int64_t{big} + 6 * 255);
  EXPECT_GT(g.Height(), std::int64_t{big});
  EXPECT_EQ(ToPixel(g.Height()), big);
  EXPECT_EQ(g.cellWidth, big) << "held to the int range the control keeps it in";
  EXPECT_EQ(ToPixel(-g.GridWidth()), std::numeric_limits<int>::min());
  EXPECT_EQ(ToPixel(-5), -5);
}

// Which colour the border and the grid leave at a few pixels of the main
// window's calendar: the four edges, both sides of the first column
// boundary (x 145 | 146) and of the first row boundary (y 111 | 112).
struct FrameCase {
  bool lines, ctl3D;
  TDRBorder border;
  TColor left, right, top, bottom;
  TColor beforeColumn, afterColumn, beforeRow, afterRow;
  TColor pen;  // what the paint leaves on the canvas
};

class LayoutFrames : public Layout, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LayoutFrames, BorderAndGrid) {
  const FrameCase c = GetParam();
  host.showing = false;
  calendar.SetLines(c.lines);
  calendar.SetCtl3D(c.ctl3D);
  calendar.SetBorder(c.border);
  host.showing = true;
  Paint();
  const PixelReplay pixels = Pixels();
  EXPECT_EQ(ColorName(pixels.At(0, 50)), ColorName(c.left));
  EXPECT_EQ(ColorName(pixels.At(595, 50)), ColorName(c.right));
  EXPECT_EQ(ColorName(pixels.At(50, 0)), ColorName(c.top));
  EXPECT_EQ(ColorName(pixels.At(50, 335)), ColorName(c.bottom));
  EXPECT_EQ(ColorName(pixels.At(145, 50)), ColorName(c.beforeColumn));
  EXPECT_EQ(ColorName(pixels.At(146, 50)), ColorName(c.afterColumn));
  EXPECT_EQ(ColorName(pixels.At(50, 111)), ColorName(c.beforeRow));
  EXPECT_EQ(ColorName(pixels.At(50, 112)), ColorName(c.afterRow));
  EXPECT_EQ(ColorName(canvas.Pen.Color), ColorName(c.pen));
}

constexpr TColor F = clBtnFace, H = clBtnHighlight, S = clBtnShadow, W = clWindowFrame, L = kLineColor;

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutFrames,
    ::testing::Values(
        //        lines  ctl3D  border     left right top bottom | column  | row     | pen
        FrameCase{false, true, boNone, F, F, F, F, F, F, F, F, clBlack},
        FrameCase{false, true, boSingle, W, W, W, W, F, F, F, F, W},
        FrameCase{false, false, boRaised, H, S, H, S, F, F, F, F, S},
        FrameCase{false, true, boLowered, S, H, S, H, F, F, F, F, H},
        FrameCase{true, false, boNone, F, F, F, F, F, L, L, F, L},
        FrameCase{true, false, boLowered, S, H, S, H, F, L, L, F, L},
        FrameCase{true, true, boSingle, W, W, W, W, F, L, L, F, L},
        FrameCase{true, true, boNone, F, F, F, F, H, S, H, S, F},
        FrameCase{true, true, boRaised, H, S, H, S, S, H, S, H, S},
        FrameCase{true, true, boLowered, S, H, S, H, H, S, H, S, H}));

class LayoutCurrentMonth : public Layout {
protected:
  LayoutCurrentMonth() {
    host.showing = false;
    calendar.SetCurMonthMode(mmBackground);
    calendar.SetCurMonthColor(clNavy);
    host.showing = true;
  }

  std::vector<FillRectCall> CurrentMonthFills() const {
    std::vector<FillRectCall> fills;
    for (const FillRectCall& fill : canvas.Fills())
      if (fill.color == clNavy) fills.push_back(fill);
    return fills;
  }
};

TEST_F(LayoutCurrentMonth, FramedCellsFillTodaysMonth) {
  const ScopedClock today(EncodeDate(2001, 6, 15));
  Paint();
  EXPECT_EQ(CurrentMonthFills(), (std::vector<FillRectCall>{{{146, 112, 296, 224}, clNavy}}));
}

TEST_F(LayoutCurrentMonth, TheFillCoversTheBorderAlongTheFirstColumn) {
  const ScopedClock today(EncodeDate(2001, 5, 15));
  Paint();
  EXPECT_EQ(CurrentMonthFills(), (std::vector<FillRectCall>{{{-4, 112, 146, 224}, clNavy}}));
  const PixelReplay pixels = Pixels();
  EXPECT_EQ(ColorName(pixels.At(0, 150)), "clNavy");
  EXPECT_EQ(ColorName(pixels.At(0, 50)), "clBtnHighlight");  // the raised border elsewhere
}

TEST_F(LayoutCurrentMonth, NoFillOutsideFramedCellsInBackgroundModeOfTodaysYear) {
  const ScopedClock today(EncodeDate(2001, 6, 15));
  const std::function<void(TDRYearCal&)> changes[] = {
      [](TDRYearCal& c) { c.SetYear(2002); },
      [](TDRYearCal& c) { c.SetCurMonthMode(mmForeground); },
      [](TDRYearCal& c) { c.SetCtl3D(false); },
      [](TDRYearCal& c) { c.SetLines(false); },
      [](TDRYearCal& c) { c.SetBorder(boSingle); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    TDRYearCal other;
    TestHost otherHost(other, /*showing=*/false);
    other.SetBorder(boRaised);
    other.SetYear(2001);
    other.SetCurMonthMode(mmBackground);
    other.SetCurMonthColor(clNavy);
    changes[i](other);
    otherHost.showing = true;
    otherHost.RunPending();
    for (const FillRectCall& fill : otherHost.canvas.Fills()) EXPECT_NE(fill.color, clNavy) << "case " << i;
  }
}

TEST_F(Layout, FebruaryFollowsTheLeapRuleOverTheWholeSignedRange) {
  const struct {
    std::int32_t year;
    int february;
  } cases[] = {{2000, 29}, {1900, 28}, {2024, 29}, {2001, 28}, {0, 29},
               {-4, 29},   {-400, 29}, {-1, 28},   {-100, 28}, {65536 + 2001, 28}};
  for (const auto& c : cases) {
    host.showing = false;
    calendar.SetYear(c.year < 100 ? c.year - 1900 : c.year);  // the setter adds 1900 below 100
    ASSERT_EQ(calendar.Year(), c.year);
    host.showing = true;
    MonthDays[2] = 0;
    try {
      host.RunPending();
    } catch (const EConvertError&) {
      // Years the encoder cannot take fail after February is written.
    }
    EXPECT_EQ(MonthDays[2], c.february) << c.year;
  }
}

TEST_F(Layout, ASizeChangeBringsExactlyOneMorePaint) {
  TDRYearCal fresh;
  TestHost freshHost(fresh);
  fresh.Refresh();  // sized 100 x 100 by its constructor
  EXPECT_EQ(freshHost.paints, 1);
  EXPECT_EQ(fresh.Width(), 596);
  EXPECT_EQ(fresh.Height(), 336);
  EXPECT_TRUE(freshHost.pending);

  const int boundsChanges = freshHost.boundsChanges;
  EXPECT_EQ(freshHost.RunPending(), 1);
  EXPECT_EQ(freshHost.boundsChanges, boundsChanges);
  EXPECT_FALSE(freshHost.pending);

  // A new font measures differently: one paint resizes, one more follows.
  freshHost.canvas.digitWidth = 7;
  TFont font = fresh.Font();
  font.Name = "DejaVu Sans";
  fresh.SetFont(font);
  EXPECT_EQ(freshHost.RunPending(), 2);
  EXPECT_EQ(fresh.Width(), 652);
  EXPECT_EQ(fresh.Height(), 336);
}

TEST(LayoutWithoutHost, PaintingWithNothingToPaintOnChangesNothing) {
  TDRYearCal unhosted;
  unhosted.Paint();
  EXPECT_EQ(unhosted.DigitWidth, 0);
  EXPECT_EQ(unhosted.Width(), 100);  // the size it was created with
}

TEST_F(Layout, ACallersSizeLastsUntilTheNextPaint) {
  Paint();
  host.showing = false;
  calendar.SetWidth(500);
  calendar.SetHeight(200);
  EXPECT_EQ(calendar.Width(), 500);
  EXPECT_TRUE(host.pending);
  host.showing = true;
  EXPECT_EQ(host.RunPending(), 2);  // the paint that restores the size, and the one that follows it
  EXPECT_EQ(calendar.Width(), 596);
  EXPECT_EQ(calendar.Height(), 336);
}

class LayoutUndrawableYear : public Layout, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(LayoutUndrawableYear, StopsAfterJanuarysWeekdayRow) {
  const std::int32_t year = GetParam();
  Paint();
  canvas.Clear();
  try {
    calendar.SetYear(year < 100 ? year - 1900 : year);
    ADD_FAILURE() << year << " was drawn";
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid argument to date encode");
  }
  EXPECT_EQ(calendar.Year(), year);  // stored before the paint failed

  EXPECT_EQ(canvas.Fills().front(), (FillRectCall{{0, 0, 596, 336}, clBtnFace}));
  EXPECT_FALSE(canvas.Lines().empty());
  const std::vector<TextOutCall> texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].text, "Janeiro");
  EXPECT_EQ(texts[0].y, 4);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(texts[i].y, 4 + 13) << texts[i];
  EXPECT_EQ(canvas.FindText("Fevereiro"), nullptr);
  EXPECT_EQ(canvas.FindText("1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Years, LayoutUndrawableYear, ::testing::Values(0, 10000, -100));

}  // namespace
