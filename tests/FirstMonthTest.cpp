// A sheet that starts at any month: with FirstMonth 9 the twelve blocks run
// from September of Year to August of the year after, and the names, today,
// week numbers, marks, picking and the selection marker all follow the month
// and year each block really holds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "sheet/CalendarDesign.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

struct Day {
  int year, month, day;
};

TDateTime DateOf(Day d) {
  return EncodeDate(static_cast<std::uint16_t>(d.year), static_cast<std::uint16_t>(d.month),
                    static_cast<std::uint16_t>(d.day));
}

// The main window's calendar (cells 150 x 112, pitches 20 and 13) from
// September of `year`.
struct SchoolYear {
  ScopedCalendarTables tables;
  TDRYearCal cal;
  TestHost host{cal};

  explicit SchoolYear(std::int32_t year, std::uint8_t firstMonth = 9) {
    LoadCalendarDesign(cal);
    cal.SetYear(year);
    cal.SetFirstMonth(firstMonth);
    host.RunPending();
    cal.OnClick = [](TObject*, TDateTime) {};
  }
  TDateTime ClickAt(int x, int y) {
    cal.MouseDown(mbLeft, ssLeft, x, y);
    cal.Click();
    cal.MouseUp(mbLeft, 0, x, y);
    return cal.SelectedDate;
  }
  void Repaint() {
    host.RunPending();
    host.canvas.Clear();
    host.PaintNow();
  }
  // Texts in a colour, in the order drawn.
  std::vector<std::string> TextsIn(TColor color) const {
    std::vector<std::string> texts;
    for (const TextOutCall& t : host.canvas.Texts())
      if (t.color == color) texts.push_back(t.text);
    return texts;
  }
};

TEST(FirstMonth, AcceptsOneToTwelveAndDefaultsToJanuary) {
  TDRYearCal cal;
  EXPECT_EQ(cal.FirstMonth(), 1);
  TestHost host(cal, /*showing=*/false);
  for (int v = 0; v <= 255; ++v) {
    const std::uint8_t before = cal.FirstMonth();
    const int scheduled = host.scheduled;
    cal.SetFirstMonth(static_cast<std::uint8_t>(v));
    const bool accepted = v >= 1 && v <= 12;
    EXPECT_EQ(cal.FirstMonth(), accepted ? v : before) << v;
    EXPECT_EQ(host.scheduled - scheduled, accepted && v != before ? 1 : 0) << v;
  }
}

TEST(FirstMonth, PlacesRunOnIntoTheNextYear) {
  TDRYearCal cal;
  cal.SetYear(2026);
  cal.SetFirstMonth(9);
  const TDRYearCal::SheetMonth expected[] = {{2026, 9}, {2026, 10}, {2026, 11}, {2026, 12},
                                             {2027, 1}, {2027, 2},  {2027, 3},  {2027, 4},
                                             {2027, 5}, {2027, 6},  {2027, 7},  {2027, 8}};
  for (int place = 1; place <= 12; ++place) {
    EXPECT_EQ(cal.MonthAt(place), expected[place - 1]) << place;
    EXPECT_EQ(cal.PlaceOf(expected[place - 1].month), place);
  }
  // The last year the int holds still has a next one.
  cal.SetYear(INT32_MAX);
  EXPECT_EQ(cal.MonthAt(12).year, std::int64_t{INT32_MAX} + 1);
}

TEST(FirstMonth, PicksAcrossNewYear) {
  struct Case {
    int x, y;
    Day picks;
  };
  // 2026-09-01 is a Tuesday (column 3), 2027-01-01 a Friday (column 6),
  // 2027-02-01 a Monday; 2027 is a common year, 2028 a leap year.
  const Case cases[] = {
      {30, 30, {2026, 9, 1}},      // September's empty column 2 picks day 1
      {70, 30, {2026, 9, 2}},
      {146, 30, {2026, 10, 1}},    // the second cell is October
      {595, 100, {2026, 12, 31}},  // the fourth, December, and its last day
      {12, 112, {2027, 1, 1}},     // the first pixel of the second row: January of the next year
      {110, 30 + 112, {2027, 1, 1}},
      {295, 200, {2027, 2, 28}},   // past February's end: its own year's 28th
      {595, 335, {2027, 8, 31}},   // the last pixel is August's last day
      {-200, -200, {2026, 9, 1}},  // before the first block: the sheet's first month
  };
  SchoolYear sheet(2026);
  for (const Case& c : cases)
    EXPECT_EQ(IsoDate(sheet.ClickAt(c.x, c.y)), IsoDate(DateOf(c.picks))) << "at (" << c.x << ", " << c.y << ")";

  // From September 2027 the sheet's February is a leap one and its 29th is picked.
  SchoolYear leap(2027);
  EXPECT_EQ(MonthDays[2], 29);
  EXPECT_EQ(IsoDate(leap.ClickAt(295, 200)), "2028-02-29");
  // A sheet starting in February keeps February in Year.
  SchoolYear fromFebruary(2027, 2);
  EXPECT_EQ(MonthDays[2], 28);
  EXPECT_EQ(IsoDate(fromFebruary.ClickAt(5, 100)), "2027-02-28");
}

TEST(FirstMonth, MarkerSitsOnTheDatesPlace) {
  SchoolYear sheet(2026);
  sheet.host.canvas.Clear();
  sheet.ClickAt(110, 142);  // 1 January 2027, a Friday: column 6 of the fifth block
  const std::vector<PolygonCall> markers = sheet.host.canvas.Polygons();
  ASSERT_EQ(markers.size(), 2u);  // on at the press, off at the release
  EXPECT_EQ(markers[0].points, (std::vector<TPoint>{{108, 142}, {118, 142}, {118, 154}, {108, 154}}));
  EXPECT_EQ(markers[1].points, markers[0].points);
}

TEST(FirstMonth, NamesTodayWeekNumbersAndMarksFollowTheMonths) {
  using namespace std::chrono;
  ScopedClock clock(EncodeDate(2027, 1, 15));
  SchoolYear sheet(2026);
  sheet.cal.SetWeekNumbers(true);
  TDayMarks marks;
  marks.Mark(sys_days{year{2026} / 12 / 30}, sys_days{year{2027} / 1 / 2}, TColor{0x00FFFF});
  sheet.cal.SetDayMarks(marks);
  sheet.cal.SetDisplayYear(true);
  sheet.Repaint();

  // Titles: the current month's in its own colour, the others in the month colour.
  std::vector<std::string> titles = sheet.TextsIn(sheet.cal.MonthColor());
  EXPECT_EQ(titles, (std::vector<std::string>{"2026", "Setembro", "2026", "Outubro", "2026", "Novembro", "2026",
                                              "Dezembro", "2027", "Fevereiro", "2027", "Março", "2027", "Abril",
                                              "2027", "Maio", "2027", "Junho", "2027", "Julho", "2027", "Agosto"}));
  EXPECT_EQ(sheet.TextsIn(sheet.cal.CurMonthColor()), (std::vector<std::string>{"2027", "Janeiro", "15"}));

  // The first week row of January 2027 starts on Sunday 27 December 2026:
  // its Monday is in ISO week 53 of 2026. September 2026's first row holds
  // Monday 31 August, week 36.
  const std::vector<std::string> weeks = sheet.TextsIn(sheet.cal.WeekColor());
  std::vector<std::string> firstWeeks;  // the first number after each block's seven initials
  for (std::size_t i = 0; i + 7 < weeks.size(); ++i)
    if (weeks[i] == "D" && weeks[i + 6] == "S" && weeks[i + 7].find_first_not_of("0123456789") == std::string::npos)
      firstWeeks.push_back(weeks[i + 7]);
  ASSERT_EQ(firstWeeks.size(), 12u);
  EXPECT_EQ(firstWeeks[0], "36");
  EXPECT_EQ(firstWeeks[4], "53");

  // The mark's four days are filled, two in December and two in January.
  std::vector<std::string> filled;
  const std::vector<CanvasCall>& calls = sheet.host.canvas.calls;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    const auto* fill = std::get_if<FillRectCall>(&calls[i - 1]);
    const auto* text = std::get_if<TextOutCall>(&calls[i]);
    if (fill && text && fill->color == TColor{0x00FFFF}) filled.push_back(text->text);
  }
  EXPECT_EQ(filled, (std::vector<std::string>{"30", "31", "1", "2"}));
}

TEST(FirstMonth, AYearPastTheEncoderFailsWhereItsMonthsBegin) {
  // From September 9999 the sheet reaches January 10000, which cannot be
  // drawn or picked; September to December still are.
  SchoolYear sheet(2026);
  sheet.host.canvas.Clear();
  EXPECT_THROW(sheet.cal.SetYear(9999), EConvertError);
  EXPECT_EQ(sheet.TextsIn(sheet.cal.MonthColor()).back(), "Janeiro");
  EXPECT_EQ(IsoDate(sheet.ClickAt(30, 30)), "9999-09-01");
  EXPECT_THROW(sheet.cal.MouseDown(mbRight, ssRight, 12, 112), EConvertError);
  EXPECT_EQ(IsoDate(sheet.cal.SelectedDate), "9999-09-01");
}

}  // namespace
