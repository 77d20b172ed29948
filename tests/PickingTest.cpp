// Picking dates with the mouse on a recording canvas: the point-to-date
// mapping, the XOR marker and the order of the four events.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "sheet/CalendarDesign.h"
#include "tests/support/EventLog.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

struct Day {
  int year, month, day;
};

TDateTime DateOf(Day d) {
  return EncodeDate(static_cast<std::uint16_t>(d.year), static_cast<std::uint16_t>(d.month),
                    static_cast<std::uint16_t>(d.day));
}

// The main window's calendar on a canvas whose "0" is 6 x 13 px: 596 x 336
// px, month cells 150 x 112, column pitch 20, row pitch 13.
struct Calendar {
  TDRYearCal cal;
  TestHost host{cal};
  EventLog log;

  explicit Calendar(std::int32_t year = 2001) {
    LoadCalendarDesign(cal);
    cal.SetYear(year);
    host.RunPending();
    // Each line tells how many markers (XOR polygons) were drawn by then.
    log.note = [this] { return "markers " + std::to_string(host.canvas.Polygons().size()); };
  }

  // A left click as the platform delivers it; returns the picked date.
  TDateTime ClickAt(int x, int y) {
    cal.MouseDown(mbLeft, ssLeft, x, y);
    cal.Click();
    cal.MouseUp(mbLeft, 0, x, y);
    return cal.SelectedDate;
  }
};

struct PickCase {
  int x, y;
  Day picks;
};

// Clicks every point with OnClick bound, as the main window's measurements
// example does, and compares the picked dates.
void ExpectPicks(Calendar& c, const std::vector<PickCase>& cases) {
  c.cal.OnClick = c.log.Notify(c.cal, "OnClick");
  for (const PickCase& p : cases) {
    const TDateTime picked = c.ClickAt(p.x, p.y);
    EXPECT_EQ(IsoDate(picked), IsoDate(DateOf(p.picks))) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST(PickingMapping, MainWindowPoints) {
  Calendar c;
  ASSERT_EQ(c.cal.Width(), 596);
  ASSERT_EQ(c.cal.Height(), 336);
  ASSERT_EQ(c.cal.MonthCellWidth, 150);
  ASSERT_EQ(c.cal.MonthCellHeight, 112);
  ExpectPicks(c, {
      {30, 30, {2001, 1, 1}},     // column 2, number row 0
      {20, 30, {2001, 1, 1}},     // column 1 of the first number row is empty
      {21, 30, {2001, 1, 1}},     // first pixel of column 2's area
      {40, 30, {2001, 1, 1}},     // last pixel before the edge between columns 2 and 3
      {41, 30, {2001, 1, 2}},
      {0, 0, {2001, 1, 1}},       // the title line counts as number row 0
      {30, 42, {2001, 1, 1}},     // last pixel row before number row 1
      {30, 43, {2001, 1, 8}},
      {5, 100, {2001, 1, 31}},    // number row 5, column 1 would be day 35
      {145, 30, {2001, 1, 6}},    // the gap right of column 7 belongs to column 7
      {146, 30, {2001, 2, 1}},    // first pixel of February's cell
      {12, 111, {2001, 1, 31}},
      {12, 112, {2001, 5, 1}},    // first pixel row of the second cell row
      {595, 335, {2001, 12, 31}}, // last pixel of the control
  });
}

TEST(PickingMapping, PointsOutsideTheControlUnderCapture) {
  Calendar c;
  ExpectPicks(c, {
      {1000, 10, {2001, 7, 5}},  // cell column 6 of the first row runs on to July
      {-200, 10, {2001, 1, 1}},  // everything before January is January
      {-1, -1, {2001, 1, 1}},
      {10, 5000, {2001, 12, 16}},  // far below: December, in the row the point falls on
      // No arithmetic overflows at the ends of the 32-bit range; each axis
      // clamps on its own.
      {kMin, kMin, {2001, 1, 1}},
      {kMax, kMin, {2001, 1, 4}},
      {kMin, kMax, {2001, 12, 1}},
      {kMax, kMax, {2001, 12, 1}},
  });
}

TEST(PickingMapping, WeeksStartingOnMonday) {
  Calendar c;
  c.cal.SetStartingDay(sdMonday);
  ExpectPicks(c, {
      {5, 30, {2001, 1, 1}},    // Monday now lies in column 1
      {125, 30, {2001, 1, 7}},  // a Sunday, in column 7
      {20, 30, {2001, 1, 1}},
      {21, 30, {2001, 1, 2}},
  });
}

TEST(PickingMapping, SixColumns) {
  Calendar c;
  c.cal.SetNumColumns(6);
  c.host.RunPending();
  ASSERT_EQ(c.cal.Width(), 896);
  ASSERT_EQ(c.cal.Height(), 224);
  ExpectPicks(c, {
      {5, 120, {2001, 7, 1}},
      {895, 223, {2001, 12, 31}},
      {746, 30, {2001, 6, 1}},  // sixth cell of the first row
  });
}

// With both horizontal gaps odd the mapping passes to the next cell one
// pixel right of the drawn column boundary (125 here), and with both vertical
// gaps odd one pixel below the drawn row boundary (117).
TEST(PickingMapping, OddGapsMoveTheCellEdgesOnePixel) {
  TDRYearCal cal;
  TestHost host(cal);
  host.canvas.digitWidth = 6;
  host.canvas.digitHeight = 11;
  cal.SetYear(2001);
  cal.SetNumColumns(3);
  cal.SetVertDayGap(3);
  cal.SetHorzDayGap(5);
  cal.SetVertMonthGap(7);
  cal.SetHorzMonthGap(9);
  host.RunPending();
  ASSERT_EQ(cal.MonthCellWidth, 128);
  ASSERT_EQ(cal.MonthCellHeight, 119);
  cal.OnClick = [](TObject*, TDateTime) {};

  const PickCase cases[] = {
      {125, 30, {2001, 1, 6}},
      {126, 30, {2001, 2, 1}},
      {5, 117, {2001, 1, 31}},
      {5, 118, {2001, 4, 1}},
  };
  for (const PickCase& p : cases) {
    cal.MouseDown(mbLeft, ssLeft, p.x, p.y);
    cal.MouseUp(mbLeft, 0, p.x, p.y);
    EXPECT_EQ(IsoDate(cal.SelectedDate), IsoDate(DateOf(p.picks))) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST(PickingMapping, YearsBeyondSixteenBitsUseTheirLowSixteenBits) {
  Calendar c(65536 + 2001);
  ExpectPicks(c, {
      {30, 30, {2001, 1, 1}},
      {595, 335, {2001, 12, 31}},
  });
  // 67700 is a common year as a whole, so its February is drawn with 28
  // days, though its 16-bit year 2164 is a leap year: the end of February
  // picks the 28th, never a 29th that is not on the sheet.
  Calendar common(67700);
  ASSERT_EQ(MonthDays[2], 28);
  ExpectPicks(common, {{295, 100, {2164, 2, 28}}, {215, 88, {2164, 2, 28}}});
}

// A calendar works its months out once for its year, first month and
// starting day: after a change of any of them it picks all over the sheet
// as a calendar made with the same values does.
TEST(PickingMapping, FollowsEachChangeOfYearFirstMonthAndStartingDay) {
  const std::function<void(TDRYearCal&)> changes[] = {
      [](TDRYearCal& c) { c.SetYear(2004); },
      [](TDRYearCal& c) { c.SetFirstMonth(9); },
      [](TDRYearCal& c) { c.SetStartingDay(sdMonday); },
      [](TDRYearCal& c) { c.SetYear(65536 + 2007); },
      [](TDRYearCal& c) { c.SetFirstMonth(2); },
  };
  Calendar changed;
  changed.cal.OnClick = [](TObject*, TDateTime) {};
  for (std::size_t n = 0; n < std::size(changes); ++n) {
    SCOPED_TRACE("change " + std::to_string(n + 1));
    changed.ClickAt(30, 30);  // its months worked out before the change
    changes[n](changed.cal);
    changed.host.RunPending();
    Calendar made;
    made.cal.OnClick = changed.cal.OnClick;
    for (std::size_t m = 0; m <= n; ++m) changes[m](made.cal);
    made.host.RunPending();
    int differing = 0;
    for (int y = -3; y < 340; y += 4)
      for (int x = -3; x < 600; x += 5)
        if (changed.ClickAt(x, y) != made.ClickAt(x, y) && differing++ == 0)
          ADD_FAILURE() << "at (" << x << ", " << y << ") " << IsoDate(changed.cal.SelectedDate) << " instead of "
                        << IsoDate(made.cal.SelectedDate);
    EXPECT_EQ(differing, 0);
  }
}

// Before the first paint nothing is measured: the press picks nothing and
// draws nothing, and the handlers still run with the date held so far.
TEST(PickingBeforeFirstPaint, PressIsNotMappedButEventsRun) {
  TDRYearCal cal;
  TestHost host(cal, /*showing=*/false);
  cal.SetYear(2001);
  ASSERT_EQ(host.paints, 0);
  ASSERT_EQ(cal.MonthCellWidth, 0);
  EventLog log;
  log.BindAll(cal);

  cal.MouseDown(mbLeft, ssLeft, 30, 30);
  cal.Click();
  cal.MouseUp(mbLeft, 0, 30, 30);
  cal.MouseDown(mbRight, ssRight, 30, 30);
  cal.MouseUp(mbRight, 0, 30, 30);

  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "OnMouseDown left 30 30 1899-12-30",
                           "OnClick 1899-12-30",
                           "OnMouseUp left 30 30 1899-12-30",
                           "OnMouseDown right 30 30 1899-12-30",
                           "OnMouseUp right 30 30 1899-12-30",
                       }));
  EXPECT_EQ(cal.SelectedDate, 0.0);
  EXPECT_TRUE(host.canvas.calls.empty());
}

// ---- Round trip: every day is picked where it is drawn --------------------

struct Gaps {
  const char* name;
  int digitWidth, digitHeight;  // px of "0" on the recording canvas
  std::uint8_t horzDay, vertDay, horzMonth, vertMonth;
};

struct DrawnDay {
  int month, day;
  TRect cell;  // the number's character cells
};

// The day numbers of one paint, in the order they are drawn: 1 starts a new
// month. Titles and weekday initials are not numbers; week numbers are, in
// the week colour.
std::vector<DrawnDay> DrawnDays(const RecordingCanvas& canvas, TColor weekColor) {
  std::vector<DrawnDay> days;
  int month = 0;
  for (const TextOutCall& t : canvas.Texts()) {
    if (t.text.empty() || t.text.find_first_not_of("0123456789") != std::string::npos) continue;
    if (t.color == weekColor) continue;
    const int n = std::stoi(t.text);
    if (n == 1) ++month;
    const int width = canvas.digitWidth * static_cast<int>(t.text.size());
    days.push_back({month, n, {t.x, t.y, t.x + width, t.y + canvas.digitHeight}});
  }
  return days;
}

TEST(PickingRoundTrip, EveryDayIsPickedAllOverItsNumberAndMarkedAroundIt) {
  const Gaps gapSets[] = {
      {"main window", 6, 13, 8, 0, 10, 8},
      {"odd gaps", 7, 11, 5, 3, 9, 7},
      {"wide gaps", 6, 13, 200, 50, 255, 255},  // gap sums pass 255
      {"narrow gaps", 5, 9, 1, 0, 2, 2},
  };
  const std::uint8_t columnChoices[] = {1, 2, 3, 4, 6};
  const TStartDay starts[] = {sdSunday, sdMonday};
  const int years[] = {2001, 2000};

  for (const Gaps& gaps : gapSets)
    for (const std::uint8_t columns : columnChoices)
      for (const TStartDay start : starts)
        for (const int year : years)
          for (const bool weekNumbers : {false, true}) {
            SCOPED_TRACE(std::string(gaps.name) + ", " + std::to_string(columns) + " columns, " +
                         (start == sdSunday ? "Sunday" : "Monday") + " first, " + std::to_string(year) +
                         (weekNumbers ? ", week numbers" : ""));
            TDRYearCal cal;
            TestHost host(cal);
            host.canvas.digitWidth = gaps.digitWidth;
            host.canvas.digitHeight = gaps.digitHeight;
            cal.SetHorzDayGap(gaps.horzDay);
            cal.SetVertDayGap(gaps.vertDay);
            cal.SetHorzMonthGap(gaps.horzMonth);
            cal.SetVertMonthGap(gaps.vertMonth);
            cal.SetNumColumns(columns);
            cal.SetStartingDay(start);
            cal.SetYear(year);
            cal.SetWeekNumbers(weekNumbers);
            host.RunPending();
            host.canvas.Clear();
            host.PaintNow();
            cal.OnClick = [](TObject*, TDateTime) {};

            const std::vector<DrawnDay> days = DrawnDays(host.canvas, cal.WeekColor());
            ASSERT_EQ(days.size(), year == 2000 ? 366u : 365u);
            host.canvas.Clear();
            for (const DrawnDay& d : days) {
              const TDateTime expected = DateOf({year, d.month, d.day});
              const TRect& r = d.cell;
              const TPoint points[] = {{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2},
                                       {r.Left, r.Top},
                                       {r.Right - 1, r.Top},
                                       {r.Left, r.Bottom - 1},
                                       {r.Right - 1, r.Bottom - 1}};
              for (const TPoint& p : points) {
                cal.MouseDown(mbRight, ssRight, p.X, p.Y);
                cal.MouseUp(mbRight, 0, p.X, p.Y);
                ASSERT_EQ(IsoDate(cal.SelectedDate), IsoDate(expected)) << "at " << p;
              }

              // The marker's box covers the whole number.
              cal.MouseDown(mbLeft, ssLeft, points[0].X, points[0].Y);
              const std::vector<PolygonCall> marker = host.canvas.Polygons();
              ASSERT_EQ(marker.size(), 1u);
              const std::vector<TPoint>& box = marker[0].points;
              ASSERT_EQ(box.size(), 4u);
              EXPECT_LE(box[0].X, r.Left) << IsoDate(expected);
              EXPECT_LE(box[0].Y, r.Top) << IsoDate(expected);
              EXPECT_GE(box[2].X, r.Right - 1) << IsoDate(expected);
              EXPECT_GE(box[2].Y, r.Bottom - 1) << IsoDate(expected);
              cal.MouseUp(mbLeft, 0, points[0].X, points[0].Y);
              host.canvas.Clear();
            }
          }
}

// ---- The selection marker ---------------------------------------------

struct MarkerCase {
  TStartDay start;
  int x, y;
  Day date;
  std::vector<TPoint> box;
};

TEST(SelectionMarker, BoxAroundThePickedDayInXorWithThePaintsPenAndBrush) {
  const MarkerCase cases[] = {
      {sdSunday, 30, 30, {2001, 1, 1}, {{28, 30}, {38, 30}, {38, 42}, {28, 42}}},
      {sdSunday, 70, 48, {2001, 1, 10}, {{63, 43}, {78, 43}, {78, 55}, {63, 55}}},
      {sdSunday, 595, 335, {2001, 12, 31}, {{473, 319}, {488, 319}, {488, 331}, {473, 331}}},
      {sdMonday, 5, 30, {2001, 1, 1}, {{8, 30}, {18, 30}, {18, 42}, {8, 42}}},
  };
  for (const MarkerCase& m : cases) {
    SCOPED_TRACE(IsoDate(DateOf(m.date)));
    Calendar c;
    c.cal.SetStartingDay(m.start);
    c.cal.OnClick = [](TObject*, TDateTime) {};
    c.host.canvas.Clear();
    const int paints = c.host.paints;

    c.cal.MouseDown(mbLeft, ssLeft, m.x, m.y);
    EXPECT_EQ(IsoDate(c.cal.SelectedDate), IsoDate(DateOf(m.date)));
    // The framed cells of a raised border leave a clBtnShadow pen; the brush
    // is the control's colour.
    const PolygonCall on{m.box, clBtnShadow, clWindow, pmXor};
    ASSERT_EQ(c.host.canvas.Polygons(), std::vector<PolygonCall>{on});
    EXPECT_EQ(c.host.canvas.Pen.Mode, pmCopy);

    // The release draws the same box again, which removes it.
    c.cal.MouseUp(mbLeft, 0, m.x + 300, m.y + 300);
    EXPECT_EQ(c.host.canvas.Polygons(), (std::vector<PolygonCall>{on, on}));
    EXPECT_EQ(c.host.canvas.Pen.Mode, pmCopy);
    EXPECT_EQ(c.host.canvas.calls.size(), 2u) << "the marker draws nothing else";
    EXPECT_EQ(c.host.paints, paints) << "nor repaints the calendar";
    EXPECT_FALSE(c.host.pending);
  }
}

struct MarkerColourCase {
  const char* name;
  void (*setUp)(TDRYearCal&);
  TColor pen, brush;
};

// The marker sets no colour: it finds what the last paint left on the canvas.
TEST(SelectionMarker, TakesThePenAndBrushTheLastPaintLeft) {
  const MarkerColourCase cases[] = {
      {"raised framed cells", [](TDRYearCal&) {}, clBtnShadow, clWindow},
      {"lowered framed cells", [](TDRYearCal& c) { c.SetBorder(boLowered); }, clBtnHighlight, clWindow},
      {"flat lines", [](TDRYearCal& c) { c.SetCtl3D(false); c.SetLineColor(clGreen); }, clGreen, clWindow},
      {"no lines, single border", [](TDRYearCal& c) { c.SetLines(false); c.SetBorder(boSingle); },
       clWindowFrame, clWindow},
      {"own colour", [](TDRYearCal& c) { c.SetColor(clSilver); }, clBtnShadow, clSilver},
      // December is drawn last and sets the brush in background mode.
      {"today in December", [](TDRYearCal& c) { c.SetCurMonthMode(mmBackground); c.SetCurMonthColor(clGreen); },
       clBtnShadow, clGreen},
  };
  const ScopedClock today(EncodeDate(2001, 12, 15));
  for (const MarkerColourCase& m : cases) {
    SCOPED_TRACE(m.name);
    Calendar c;
    m.setUp(c.cal);
    c.host.RunPending();
    c.cal.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int, TDateTime) {};
    c.host.canvas.Clear();
    c.cal.MouseDown(mbLeft, ssLeft, 30, 30);
    const std::vector<PolygonCall> drawn = c.host.canvas.Polygons();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(ColorName(drawn[0].pen), ColorName(m.pen));
    EXPECT_EQ(ColorName(drawn[0].brush), ColorName(m.brush));
    EXPECT_EQ(drawn[0].mode, pmXor);
  }
}

// A canvas whose polygons fail, as a lost drawing surface would.
class FailingPolygonCanvas final : public TCanvas {
public:
  TPenMode modeAtPolygon = pmCopy;
  int polygons = 0;
  void TextOut(int, int, std::string_view) override {}
  int TextWidth(std::string_view text) override { return 6 * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) override { return 13; }
  void FillRect(const TRect&) override {}
  void LineTo(int, int) override {}
  void Polygon(std::span<const TPoint>) override {
    modeAtPolygon = Pen.Mode;
    ++polygons;
    throw std::runtime_error("drawing surface lost");
  }
};

class FailingHost final : public IControlHost {
public:
  FailingPolygonCanvas canvas;
  TCanvas& HostCanvas() override { return canvas; }
  bool Showing() const override { return false; }
  void PaintNow() override {}
  void ScheduleRepaint() override {}
  void BoundsChanged() override {}
};

// Errors inside the marker are dropped, the pen mode is set back to plain
// copy, and the handlers run as if the marker had been drawn.
TEST(SelectionMarker, ErrorsAreDroppedAndCopyModeRestored) {
  Calendar c;
  c.log.note = nullptr;
  c.log.BindAll(c.cal);
  FailingHost failing;
  c.cal.AttachHost(&failing);

  c.cal.MouseDown(mbLeft, ssLeft, 30, 30);
  EXPECT_EQ(failing.canvas.polygons, 1);
  EXPECT_EQ(failing.canvas.modeAtPolygon, pmXor);
  EXPECT_EQ(failing.canvas.Pen.Mode, pmCopy);
  c.cal.Click();
  c.cal.MouseUp(mbLeft, 0, 30, 30);
  EXPECT_EQ(failing.canvas.polygons, 2);
  EXPECT_EQ(failing.canvas.Pen.Mode, pmCopy);

  // A date the date routines cannot take draws nothing and raises nothing.
  c.cal.SelectedDate = 1e9;
  c.cal.MouseUp(mbLeft, 0, 30, 30);
  EXPECT_EQ(failing.canvas.polygons, 2);

  EXPECT_EQ(c.log.lines, (std::vector<std::string>{
                             "OnMouseDown left 30 30 2001-01-01",
                             "OnClick 2001-01-01",
                             "OnMouseUp left 30 30 2001-01-01",
                             "OnMouseUp left 30 30 0000-00-00",
                         }));
  c.cal.AttachHost(&c.host);
}

// ---- Events -------------------------------------------------------------

struct Hook {
  enum Kind { Down, Up, Click, DblClick } kind;
  TMouseButton button = mbLeft;
  TShiftState shift = 0;
  int x = 0, y = 0;
};

void CallHooks(TDRYearCal& cal, const std::vector<Hook>& hooks) {
  for (const Hook& h : hooks) {
    switch (h.kind) {
      case Hook::Down: cal.MouseDown(h.button, h.shift, h.x, h.y); break;
      case Hook::Up: cal.MouseUp(h.button, h.shift, h.x, h.y); break;
      case Hook::Click: cal.Click(); break;
      case Hook::DblClick: cal.DblClick(); break;
    }
  }
}

struct GestureCase {
  const char* name;
  std::vector<Hook> hooks;  // in the order the platform calls them
  std::vector<std::string> events;
};

TEST(PickingEvents, GesturesWithAllFourEventsBound) {
  const GestureCase cases[] = {
      {"left click",
       {{Hook::Down, mbLeft, ssLeft, 30, 30}, {Hook::Click}, {Hook::Up, mbLeft, 0, 30, 30}},
       {"OnMouseDown left 30 30 2001-01-01 markers 1", "OnClick 2001-01-01 markers 1",
        "OnMouseUp left 30 30 2001-01-01 markers 2"}},
      {"left double click, second press one column on",
       {{Hook::Down, mbLeft, ssLeft, 30, 30},
        {Hook::Click},
        {Hook::Up, mbLeft, 0, 30, 30},
        {Hook::DblClick},
        {Hook::Down, mbLeft, ssLeft | ssDouble, 41, 30},
        {Hook::Up, mbLeft, 0, 41, 30}},
       {"OnMouseDown left 30 30 2001-01-01 markers 1", "OnClick 2001-01-01 markers 1",
        "OnMouseUp left 30 30 2001-01-01 markers 2", "OnDblClick 2001-01-01 markers 2",
        "OnMouseDown left 41 30 2001-01-02 markers 3", "OnMouseUp left 41 30 2001-01-02 markers 4"}},
      {"right click",
       {{Hook::Down, mbRight, ssRight, 146, 30}, {Hook::Up, mbRight, 0, 146, 30}},
       {"OnMouseDown right 146 30 2001-02-01 markers 0", "OnMouseUp right 146 30 2001-02-01 markers 0"}},
      {"middle click",
       {{Hook::Down, mbMiddle, ssMiddle, 595, 335}, {Hook::Up, mbMiddle, 0, 595, 335}},
       {"OnMouseDown middle 595 335 2001-12-31 markers 0", "OnMouseUp middle 595 335 2001-12-31 markers 0"}},
  };
  for (const GestureCase& g : cases) {
    SCOPED_TRACE(g.name);
    Calendar c;
    c.log.BindAll(c.cal);
    c.host.canvas.Clear();
    CallHooks(c.cal, g.hooks);
    EXPECT_EQ(c.log.lines, g.events);
    // Every marker drawn is drawn again at the release, at the same place.
    const std::vector<PolygonCall> markers = c.host.canvas.Polygons();
    for (std::size_t i = 0; i + 1 < markers.size(); i += 2) EXPECT_EQ(markers[i], markers[i + 1]);
  }
  // The double-click flag reaches OnMouseDown as given.
  Calendar c;
  c.log.BindAll(c.cal);
  CallHooks(c.cal, {{Hook::DblClick}, {Hook::Down, mbLeft, ssLeft | ssDouble, 30, 30}});
  ASSERT_EQ(c.log.mouseShifts.size(), 1u);
  EXPECT_EQ(c.log.mouseShifts[0], ssLeft | ssDouble);
}

// OnMouseUp alone does not make a press pick: the release reports the date
// held so far, 30 December 1899 on a new control.
TEST(PickingEvents, OnlyOnMouseUpBoundPicksNothing) {
  Calendar c;
  c.cal.OnMouseUp = c.log.Mouse(c.cal, "OnMouseUp");
  c.host.canvas.Clear();
  CallHooks(c.cal, {{Hook::Down, mbLeft, ssLeft, 30, 30}, {Hook::Click}, {Hook::Up, mbLeft, 0, 30, 30},
              {Hook::Down, mbRight, ssRight, 146, 30}, {Hook::Up, mbRight, 0, 146, 30}});
  EXPECT_EQ(c.log.lines, (std::vector<std::string>{"OnMouseUp left 30 30 1899-12-30 markers 0",
                                                   "OnMouseUp right 146 30 1899-12-30 markers 0"}));
  EXPECT_EQ(c.cal.SelectedDate, 0.0);
  EXPECT_TRUE(c.host.canvas.calls.empty());
}

TEST(PickingEvents, OnlyOnMouseDownBoundRightPressReportsTheNewPick) {
  Calendar c;
  c.cal.OnMouseDown = c.log.Mouse(c.cal, "OnMouseDown");
  c.host.canvas.Clear();
  CallHooks(c.cal, {{Hook::Down, mbRight, ssRight, 146, 30}, {Hook::Up, mbRight, 0, 146, 30}});
  EXPECT_EQ(c.log.lines, std::vector<std::string>{"OnMouseDown right 146 30 2001-02-01 markers 0"});
}

// A press whose date the encoder cannot take fails before anything is stored
// or reported, and the release runs as usual with the old date.
void ExpectPressFailsAndReleaseGoesOn(Calendar& c, int x, int y) {
  c.host.canvas.Clear();
  try {
    c.cal.MouseDown(mbLeft, ssLeft, x, y);
    ADD_FAILURE() << "the press picked " << IsoDate(c.cal.SelectedDate);
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid argument to date encode");
  }
  EXPECT_EQ(IsoDate(c.cal.SelectedDate), "2001-01-01");
  EXPECT_TRUE(c.log.lines.empty());
  EXPECT_TRUE(c.host.canvas.Polygons().empty());

  c.cal.Click();
  c.cal.MouseUp(mbLeft, 0, x, y);
  const std::string release = "OnMouseUp left " + std::to_string(x) + " " + std::to_string(y) + " 2001-01-01 markers 1";
  EXPECT_EQ(c.log.lines, (std::vector<std::string>{"OnClick 2001-01-01 markers 0", release}));
}

TEST(PickingEvents, PressWithAnUndrawableYearFailsAndTheReleaseGoesOn) {
  const std::int32_t years[] = {10000, -1900 /* stored as 0 */, -2000 /* stored as -100 */, 65536};
  for (const std::int32_t assigned : years) {
    SCOPED_TRACE(assigned);
    Calendar c;
    c.log.BindAll(c.cal);
    c.ClickAt(30, 30);
    c.log.lines.clear();
    EXPECT_THROW(c.cal.SetYear(assigned), EConvertError);  // the paint fails already
    ExpectPressFailsAndReleaseGoesOn(c, 146, 30);
  }
}

// 67436 is a leap year as a whole, so its paint draws a 29th of February;
// its 16-bit year 1900 has no such day, so a press on it cannot be encoded.
TEST(PickingEvents, PressOnADrawnDayTheEncoderRejectsFails) {
  Calendar c;
  c.log.BindAll(c.cal);
  c.ClickAt(30, 30);
  c.log.lines.clear();
  c.cal.SetYear(67436);
  ASSERT_EQ(MonthDays[2], 29);
  ExpectPressFailsAndReleaseGoesOn(c, 295, 100);
  EXPECT_EQ(IsoDate(c.ClickAt(215, 88)), "1900-02-28");  // the 28th still picks
}

// ---- Two calendars share MonthDays --------------------------------------

// February's length in the shared table follows the calendar painted last,
// but a pick bounds the day by the month in the picking calendar's own year.
TEST(PickingSharedMonthDays, EachCalendarPicksItsOwnFebruary) {
  Calendar leap(2000);
  Calendar common(2001);
  leap.cal.OnClick = [](TObject*, TDateTime) {};
  common.cal.OnClick = [](TObject*, TDateTime) {};

  // 29 February 2000 is drawn in column 3 of number row 4 of February's block.
  common.host.PaintNow();
  ASSERT_EQ(MonthDays[2], 28);
  EXPECT_EQ(IsoDate(leap.ClickAt(200, 88)), "2000-02-29");
  EXPECT_EQ(MonthDays[2], 28);

  // After the leap year's paint the end of February 2001 is the 28th.
  leap.host.PaintNow();
  ASSERT_EQ(MonthDays[2], 29);
  EXPECT_EQ(IsoDate(common.ClickAt(295, 100)), "2001-02-28");
  EXPECT_EQ(IsoDate(common.ClickAt(215, 88)), "2001-02-28");
  EXPECT_EQ(MonthDays[2], 29);
}

}  // namespace
