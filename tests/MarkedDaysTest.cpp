// Marked days and holidays on the sheet: a marked day's cell is filled with
// its mark's colour and its number written on that fill, a holiday's number
// takes the Sunday colour, today's colour wins over both, the weekend style
// reaches Sundays, Saturdays and holidays, and nothing moves.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

using namespace std::chrono;

constexpr TColor kText = clGray, kSunday = clRed, kSaturday = clGreen, kToday = clBlue, kMonth = clNavy;
constexpr TColor kCurMonth = clSilver;  // today's month's title
constexpr TColor kBackground = clWhite, kMarkA = 0x99EEFF, kMarkB = 0xBBEEBB;

sys_days On(int month, int day) { return sys_days{year{2026} / month / day}; }

class MarkedDays : public ::testing::Test {
protected:
  MarkedDays() {
    host.showing = false;
    TFont font = calendar.Font();
    font.Color = kText;
    calendar.SetFont(font);
    calendar.SetColor(kBackground);
    calendar.SetSundayColor(kSunday);
    calendar.SetSaturdayColor(kSaturday);
    calendar.SetCurDayColor(kToday);
    calendar.SetMonthColor(kMonth);
    calendar.SetCurMonthColor(kCurMonth);
    calendar.SetYear(2026);
    host.showing = true;
  }
  void Paint() {
    host.RunPending();
    canvas.Clear();
    host.PaintNow();
  }
  // The numbers of the block at `place` as drawn, each with the fill drawn
  // just before it.
  struct Drawn {
    TextOutCall text;
    std::optional<FillRectCall> fill;
  };
  std::vector<Drawn> Block(int place) const {
    std::vector<Drawn> days;
    int titles = 0;
    std::optional<FillRectCall> fill;
    for (const CanvasCall& call : canvas.calls) {
      if (const auto* f = std::get_if<FillRectCall>(&call)) fill = *f;
      const auto* t = std::get_if<TextOutCall>(&call);
      if (!t) continue;
      if (t->color == kMonth || t->color == kCurMonth) ++titles;
      else if (titles == place && t->text.find_first_not_of("0123456789") == std::string::npos)
        days.push_back({*t, fill});
      fill.reset();
    }
    return days;
  }
  std::vector<Drawn> April() const { return Block(4); }

  ScopedCalendarTables tables;
  ScopedClock clock{EncodeDate(2026, 4, 22)};  // a Wednesday
  TDRYearCal calendar;
  TestHost host{calendar};
  RecordingCanvas& canvas = host.canvas;
};

TEST_F(MarkedDays, FillTheCellUnderTheNumberAndLeaveEverythingInPlace) {
  calendar.SetVertDayGap(3);  // odd, so a lost half-gap shift shows
  Paint();
  const std::vector<Drawn> plain = April();
  ASSERT_EQ(plain.size(), 30u);

  TDayMarks marks;
  marks.Mark(On(4, 20), On(4, 21), kMarkA);  // Monday, Tuesday
  marks.Mark(On(4, 21), On(4, 22), kMarkB);  // Tuesday keeps the first mark's colour
  marks.Mark(On(4, 26), On(4, 26), kMarkA);  // a Sunday
  marks.MarkHoliday(On(4, 22));              // today
  marks.MarkHoliday(On(4, 23));              // a Thursday
  calendar.SetDayMarks(marks);
  Paint();
  const std::vector<Drawn> marked = April();
  ASSERT_EQ(marked.size(), 30u);

  struct Case {
    int day;
    TColor text, background;
    bool filled;
  };
  const Case cases[] = {
      {19, kSunday, kBackground, false}, {20, kText, kMarkA, true},    {21, kText, kMarkA, true},
      {22, kToday, kMarkB, true},        {23, kSunday, kBackground, false}, {25, kSaturday, kBackground, false},
      {26, kSunday, kMarkA, true},       {27, kText, kBackground, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("April " + std::to_string(c.day));
    const Drawn& d = marked[static_cast<std::size_t>(c.day - 1)];
    EXPECT_EQ(d.text.text, std::to_string(c.day));
    EXPECT_EQ(d.text.color, c.text);
    EXPECT_EQ(d.text.background, c.background);
    ASSERT_EQ(d.fill.has_value(), c.filled);
    if (!c.filled) continue;
    EXPECT_EQ(d.fill->color, c.background);
    // The fill is one column pitch by one row pitch: the area that picks the
    // day, which starts half a gap left of and above the number's two-digit
    // place.
    const TRect& r = d.fill->rect;
    EXPECT_EQ(r.Right - r.Left, 2 * calendar.DigitWidth + calendar.HorzDayGap());
    EXPECT_EQ(r.Bottom - r.Top, calendar.DigitHeight + calendar.VertDayGap());
    const int columnLeft = d.text.x - (c.day <= 9 ? calendar.DigitWidth : 0);
    EXPECT_EQ(r.Left, columnLeft - (calendar.HorzDayGap() >> 1));
    EXPECT_EQ(r.Top, d.text.y - (calendar.VertDayGap() >> 1));
  }
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(marked[i].text.x, plain[i].text.x);
    EXPECT_EQ(marked[i].text.y, plain[i].text.y);
  }
  // Only the marked days are filled; the year's other months draw no fill.
  int markFills = 0;
  for (const FillRectCall& f : canvas.Fills()) markFills += f.color == kMarkA || f.color == kMarkB;
  EXPECT_EQ(markFills, 4);
}

TEST_F(MarkedDays, WeekendStyleReachesSundaysSaturdaysAndHolidaysOnly) {
  TDayMarks marks;
  marks.MarkHoliday(On(4, 23));
  calendar.SetDayMarks(marks);
  calendar.SetWeekendStyle(fsBold);
  Paint();
  const std::vector<Drawn> april = April();
  ASSERT_EQ(april.size(), 30u);
  for (const Drawn& d : april) {
    const int day = std::stoi(d.text.text);
    const bool weekend = day % 7 == 4 || day % 7 == 5;  // 4 April 2026 is a Saturday, 5 a Sunday
    EXPECT_EQ(d.text.style, weekend || day == 23 ? fsBold : 0) << "April " << day;
  }
  // Titles keep the control font's style and the initials stay plain.
  for (const TextOutCall& t : canvas.Texts()) {
    if (t.color == kMonth || t.color == kCurMonth || t.color == calendar.WeekColor()) {
      EXPECT_EQ(t.style, 0) << t;
    }
  }
}

// A year past 65535 is drawn as the days of its low 16 bits, and one rule
// places every day of that paint: the weekdays, the week numbers, the marks
// and the holidays of 65536 + 2026 (and of 2026 - 65536) are 2026's, call
// for call.
TEST_F(MarkedDays, AYearBeyondSixteenBitsMarksAndNumbersTheDaysItDraws) {
  ScopedClock noToday(-1.0e9);  // the whole year decides the current month: none here
  TDayMarks marks;
  marks.Mark(On(1, 1), On(1, 3), kMarkA);
  marks.Mark(On(12, 24), On(12, 31), kMarkB);
  marks.MarkHoliday(On(4, 25));
  calendar.SetDayMarks(marks);
  calendar.SetWeekNumbers(true);
  Paint();
  const std::vector<CanvasCall> plain = canvas.calls;
  ASSERT_EQ(Block(4).size(), 30u + 5u);  // April's days and its five week rows

  // The setter takes a value below 100 as 1900 + value.
  for (const std::int32_t value : {65536 + 2026, 2026 - 65536 - 1900}) {
    calendar.SetYear(value);
    Paint();
    EXPECT_EQ(canvas.calls, plain) << "Year " << calendar.Year();
  }
}

// February's length follows the whole year, so 65536 + 1900, a leap year,
// draws a 29th over 1900's weekdays, where 1900 has none: that cell is no
// day and takes no mark, not even that of the day after the 28th.
TEST_F(MarkedDays, ADrawnDayTheSixteenBitYearLacksTakesNoMark) {
  ScopedClock noToday(-1.0e9);
  TDayMarks marks;
  const sys_days firstOfMarch{year{1900} / 3 / 1};  // a Thursday
  marks.Mark(firstOfMarch, firstOfMarch, kMarkA);
  marks.MarkHoliday(firstOfMarch);
  calendar.SetDayMarks(marks);
  calendar.SetYear(65536 + 1900);
  Paint();
  const std::vector<Drawn> february = Block(2), march = Block(3);
  ASSERT_EQ(february.size(), 29u);
  EXPECT_FALSE(february[28].fill.has_value());
  EXPECT_EQ(february[28].text.color, kText);  // neither the holiday's colour nor a weekend's
  ASSERT_FALSE(march.empty());
  ASSERT_TRUE(march[0].fill.has_value());
  EXPECT_EQ(march[0].fill->color, kMarkA);
  EXPECT_EQ(march[0].text.color, kSunday);
}

}  // namespace
