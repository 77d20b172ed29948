// One month block as the calendar draws it: title, weekday initials and day
// numbers, their places and colours, on a recording canvas whose digits are
// 6 x 13 pixels, with the main window's gaps (HorzDayGap 8, VertDayGap 0):
// column pitch 20, row pitch 13, grid width 132.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Dates.h"
#include "platform/Names.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

// Makes the protected DrawMonth callable, so one block can be drawn on its own without a paint.
class MonthBlockCalendar final : public TDRYearCal {
public:
  using TDRYearCal::DrawMonth;
};

// Every colour the block can use is different, so a text's colour tells
// which rule chose it.
constexpr TColor kFontColor = clGray;
constexpr TColor kSundayColor = clRed;
constexpr TColor kSaturdayColor = clGreen;
constexpr TColor kCurDayColor = clSilver;
constexpr TColor kCurMonthColor = clBlue;
constexpr TColor kMonthColor = clNavy;
constexpr TColor kWeekColor = clMaroon;
constexpr TColor kBackground = clWindow;

constexpr int kDigitWidth = 6, kDigitHeight = 13;
// Column pitch is two digits plus HorzDayGap, 2 x 6 + 8 = 20; row pitch is one digit height plus
// VertDayGap, 13 + 0.
constexpr int kColumnPitch = 20, kRowPitch = 13;

class MonthBlock : public ::testing::Test {
protected:
  MonthBlock() {
    // Not showing: the setters below schedule paints that never run.
    TFont font = calendar.Font();
    font.Color = kFontColor;
    calendar.SetFont(font);
    calendar.SetSundayColor(kSundayColor);
    calendar.SetSaturdayColor(kSaturdayColor);
    calendar.SetCurDayColor(kCurDayColor);
    calendar.SetCurMonthColor(kCurMonthColor);
    calendar.SetYear(2001);
    // Set by hand because the host is not showing, so no paint ever measures the digit cell.
    calendar.DigitWidth = kDigitWidth;
    calendar.DigitHeight = kDigitHeight;
    // February's length comes from this table, and 2001 is not a leap year.
    MonthDays[2] = 28;
    // The canvas measures "Fevereiro" as 47 pixels, so the title sits (132 - 47) / 2 = 42 pixels
    // right of Left.
    canvas.knownWidths["Fevereiro"] = 47;
    // The canvas as a paint hands it to the first block.
    canvas.Font = calendar.Font();
    canvas.Brush.SetColor(calendar.Color());
  }

  std::vector<TextOutCall> Draw(int month, int left, int top) {
    canvas.Clear();
    calendar.DrawMonth(month, left, top);
    return canvas.Texts();
  }

  // The day numbers of a block whose title line holds `titleTexts` texts.
  static std::vector<TextOutCall> Numbers(const std::vector<TextOutCall>& texts, std::size_t titleTexts = 1) {
    // Skips the title texts and the seven weekday initials that come before the first day number.
    return {texts.begin() + static_cast<std::ptrdiff_t>(titleTexts + 7), texts.end()};
  }

  static TextOutCall Text(int x, int y, const std::string& text, TColor color, TColor background = kBackground) {
    return TextOutCall{x, y, text, color, background, true, 0};
  }

  ScopedCalendarTables tables;
  MonthBlockCalendar calendar;
  TestHost host{calendar, /*showing=*/false};
  RecordingCanvas& canvas = host.canvas;
};

TEST_F(MonthBlock, February2001AtTheSecondBlockOfTheMainWindow) {
  // February 2001 starts on a Thursday, column 5. Day 1 is at x = 155 + 4 x 20 + 6 = 241, on the
  // first number row at y = 4 + 2 x 13 = 30.
  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  ASSERT_EQ(texts.size(), 1u + 7u + 28u);

  EXPECT_EQ(texts[0], Text(197, 4, "Fevereiro", kMonthColor));
  const char* initials[] = {"D", "S", "T", "Q", "Q", "S", "S"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(texts[1 + static_cast<std::size_t>(i)], Text(161 + 20 * i, 17, initials[i], kWeekColor)) << i;

  const std::vector<TextOutCall> numbers = Numbers(texts);
  for (std::size_t n = 1; n <= numbers.size(); ++n) EXPECT_EQ(numbers[n - 1].text, std::to_string(n));
  EXPECT_EQ(numbers[0], Text(241, 30, "1", kFontColor));
  EXPECT_EQ(numbers[1], Text(261, 30, "2", kFontColor));
  EXPECT_EQ(numbers[2], Text(281, 30, "3", kSaturdayColor));
  EXPECT_EQ(numbers[3], Text(161, 43, "4", kSundayColor));
  EXPECT_EQ(numbers[8], Text(261, 43, "9", kFontColor));
  // Two-digit numbers start at the column's edge: 10 is a Saturday, column 7, at 155 + 6 x 20 =
  // 275.
  EXPECT_EQ(numbers[9], Text(275, 43, "10", kSaturdayColor));
  EXPECT_EQ(numbers[10], Text(155, 56, "11", kSundayColor));
  // 28 is a Wednesday, column 4, on number row 4: x = 155 + 3 x 20 = 215 and y = 4 + 6 x 13 = 82.
  EXPECT_EQ(numbers[27], Text(215, 82, "28", kFontColor));
}

// December 2001 starts on a Saturday, so its 31 days run over six number rows. The last row has
// index 5, which is top plus 7 row pitches.
TEST_F(MonthBlock, December2001StartsInTheLastColumnAndFillsSixRows) {
  const int left = 455, top = 228;
  const std::vector<TextOutCall> numbers = Numbers(Draw(12, left, top));
  ASSERT_EQ(numbers.size(), 31u);
  EXPECT_EQ(numbers[0], Text(left + kDigitWidth + 6 * kColumnPitch, top + 2 * kRowPitch, "1", kSaturdayColor));
  EXPECT_EQ(numbers[1], Text(left + kDigitWidth, top + 3 * kRowPitch, "2", kSundayColor));
  EXPECT_EQ(numbers[29], Text(left, top + 7 * kRowPitch, "30", kSundayColor));
  EXPECT_EQ(numbers[30], Text(left + kColumnPitch, top + 7 * kRowPitch, "31", kFontColor));
}

TEST_F(MonthBlock, TenStartsAtItsColumnsLeftEdge) {
  // June 2001 starts on a Friday, so 9 falls on a Saturday: 10 opens the next row.
  const std::vector<TextOutCall> june = Numbers(Draw(6, 5, 116));
  EXPECT_EQ(june[8], Text(5 + kDigitWidth + 6 * kColumnPitch, 116 + 3 * kRowPitch, "9", kSaturdayColor));
  EXPECT_EQ(june[9], Text(5, 116 + 4 * kRowPitch, "10", kSundayColor));

  // Anywhere else 10 stands one digit and one day gap right of where 9 began.
  const std::vector<TextOutCall> february = Numbers(Draw(2, 155, 4));
  // From 9 to 10 the x moves by one pitch less the digit that 9 was shifted by: 20 - 6 = 14 = 6 +
  // 8.
  EXPECT_EQ(february[9].x, february[8].x + kDigitWidth + 8);
  EXPECT_EQ(february[9].y, february[8].y);
}

// Every number of every month, checked against the closed form: with c1 the
// first day's column, n stands in column ((c1 + n - 2) mod 7) + 1 of number
// row (c1 + n - 2) div 7, one digit right of the column's edge when n <= 9.
struct YearLayout {
  int year;
  TStartDay startingDay;
  friend void PrintTo(const YearLayout& l, std::ostream* out) {
    *out << l.year << (l.startingDay == sdSunday ? " from Sunday" : " from Monday");
  }
};

class MonthBlockYear : public MonthBlock, public ::testing::WithParamInterface<YearLayout> {};

TEST_P(MonthBlockYear, EveryNumberStandsInItsWeekdayColumn) {
  const auto [year, startingDay] = GetParam();
  // Year 1 is passed as -1899, which the setter turns back into 1.
  calendar.SetYear(year < 100 ? year - 1900 : year);  // the setter adds 1900 below 100
  ASSERT_EQ(calendar.Year(), year);
  calendar.SetStartingDay(startingDay);
  // The month table must follow the year's leap status, or February's count would not match
  // DaysInMonth.
  MonthDays[2] = static_cast<std::uint8_t>(IsLeapYear(year) ? 29 : 28);
  // With Monday first, Sunday moves to column 7 and Saturday to column 6.
  const int sundayColumn = startingDay == sdSunday ? 1 : 7;
  const int saturdayColumn = startingDay == sdSunday ? 7 : 6;
  const int left = 305, top = 116;

  for (int month = 1; month <= 12; ++month) {
    const std::vector<TextOutCall> numbers = Numbers(Draw(month, left, top));
    const int days = DaysInMonth(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month));
    ASSERT_EQ(static_cast<int>(numbers.size()), days) << year << '-' << month;
    const int c1 = WeekdayColumn(DayOfWeek(EncodeDate(static_cast<std::uint16_t>(year),
                                                      static_cast<std::uint16_t>(month), 1)),
                                 startingDay);
    for (int n = 1; n <= days; ++n) {
      // For a Thursday start with Sunday first, c1 = 5. Then n = 1 gives column 5 of row 0, n = 3
      // gives column 7 of row 0, and n = 4 wraps to column 1 of row 1.
      const int column = (c1 + n - 2) % 7 + 1;
      const int row = (c1 + n - 2) / 7;
      const TColor color = column == sundayColumn ? kSundayColor
                           : column == saturdayColumn ? kSaturdayColor
                                                      : kFontColor;
      const int x = left + (column - 1) * kColumnPitch + (n <= 9 ? kDigitWidth : 0);
      EXPECT_EQ(numbers[static_cast<std::size_t>(n - 1)],
                Text(x, top + (2 + row) * kRowPitch, std::to_string(n), color))
          << year << '-' << month << '-' << n;
    }
  }
}

// Covers both week starts, plain and leap years, and years down to 1 and up to 9999, one below the
// first year the block cannot draw.
INSTANTIATE_TEST_SUITE_P(Years, MonthBlockYear,
                         ::testing::Values(YearLayout{2001, sdSunday}, YearLayout{2001, sdMonday},
                                           YearLayout{2009, sdSunday}, YearLayout{2024, sdSunday},
                                           YearLayout{2024, sdMonday}, YearLayout{1, sdSunday},
                                           YearLayout{9999, sdMonday}));

// 1 February 2009 is a Sunday, column 1, so its 28 days fill rows 0 to 3 exactly and end on a
// Saturday in column 7.
TEST_F(MonthBlock, FebruaryOf2009FillsExactlyFourRows) {
  calendar.SetYear(2009);
  const std::vector<TextOutCall> numbers = Numbers(Draw(2, 5, 4));
  ASSERT_EQ(numbers.size(), 28u);
  EXPECT_EQ(numbers.front(), Text(5 + kDigitWidth, 4 + 2 * kRowPitch, "1", kSundayColor));
  EXPECT_EQ(numbers.back(), Text(5 + 6 * kColumnPitch, 4 + 5 * kRowPitch, "28", kSaturdayColor));
}

TEST_F(MonthBlock, WeeksStartingOnMondayPutSundayLast) {
  calendar.SetStartingDay(sdMonday);
  const int left = 305, top = 4;
  // With Monday first, a Sunday the 1st sits alone in column 7, and the 2nd opens the next row.
  const std::vector<TextOutCall> texts = Draw(4, left, top);  // April 2001 starts on a Sunday

  const char* initials[] = {"S", "T", "Q", "Q", "S", "S", "D"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(texts[1 + static_cast<std::size_t>(i)].text, initials[i]) << i;

  const std::vector<TextOutCall> numbers = Numbers(texts);
  EXPECT_EQ(numbers[0], Text(left + kDigitWidth + 6 * kColumnPitch, top + 2 * kRowPitch, "1", kSundayColor));
  EXPECT_EQ(numbers[1], Text(left + kDigitWidth, top + 3 * kRowPitch, "2", kFontColor));  // Monday
  EXPECT_EQ(numbers[6], Text(left + kDigitWidth + 5 * kColumnPitch, top + 3 * kRowPitch, "7", kSaturdayColor));
  EXPECT_EQ(numbers[7], Text(left + kDigitWidth + 6 * kColumnPitch, top + 3 * kRowPitch, "8", kSundayColor));
}

// Foreground mode recolours the title and that one day, and leaves every background as it was.
TEST_F(MonthBlock, TodayInForegroundModeColoursTitleAndDay) {
  calendar.TodayYear = 2001;
  calendar.TodayMonth = 2;
  calendar.TodayDay = 3;  // a Saturday

  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  EXPECT_EQ(texts[0].color, kCurMonthColor);
  for (const TextOutCall& text : texts) EXPECT_EQ(text.background, kBackground) << text;
  const std::vector<TextOutCall> numbers = Numbers(texts);
  EXPECT_EQ(numbers[1].color, kFontColor);
  EXPECT_EQ(numbers[2].color, kCurDayColor);
  EXPECT_EQ(numbers[3].color, kSundayColor);  // the number after today takes its column's colour again
  int todayColoured = 0;
  for (const TextOutCall& n : numbers) todayColoured += n.color == kCurDayColor;
  EXPECT_EQ(todayColoured, 1);

  // Another month of the same year is not the current one.
  const std::vector<TextOutCall> march = Draw(3, 305, 4);
  EXPECT_EQ(march[0].color, kMonthColor);
  for (const TextOutCall& n : Numbers(march)) EXPECT_NE(n.color, kCurDayColor) << n;
}

// Background mode keeps the title's colour but gives every text of the block, and the brush left
// on the canvas, the current month's colour. The next block puts the brush back to the calendar's
// colour.
TEST_F(MonthBlock, TodayInBackgroundModeSetsTheBlocksBackground) {
  calendar.SetCurMonthMode(mmBackground);
  calendar.TodayYear = 2001;
  calendar.TodayMonth = 2;
  calendar.TodayDay = 4;  // a Sunday

  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  EXPECT_EQ(texts[0].color, kMonthColor);
  for (const TextOutCall& text : texts) EXPECT_EQ(text.background, kCurMonthColor) << text;
  EXPECT_EQ(Numbers(texts)[3].color, kCurDayColor);
  EXPECT_EQ(canvas.Brush.Color, kCurMonthColor);

  const std::vector<TextOutCall> march = Draw(3, 305, 4);
  for (const TextOutCall& text : march) EXPECT_EQ(text.background, kBackground) << text;
  EXPECT_EQ(canvas.Brush.Color, kBackground);
}

// The month and day match but the year does not, so neither the title nor the day is picked out.
TEST_F(MonthBlock, TodayOfAnotherYearIsNotPickedOut) {
  calendar.TodayYear = 2002;
  calendar.TodayMonth = 2;
  calendar.TodayDay = 3;
  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  EXPECT_EQ(texts[0].color, kMonthColor);
  for (const TextOutCall& n : Numbers(texts)) EXPECT_NE(n.color, kCurDayColor) << n;
}

// 65536 + 2001 = 67537 keeps 2001 in its low 16 bits, so the days are laid out as 2001's. Its
// title line holds two texts, the whole year and the name, hence Numbers(texts, 2).
TEST_F(MonthBlock, YearBeyondSixteenBitsIsLaidOutByItsLowBitsButShownWhole) {
  const std::vector<TextOutCall> as2001 = Numbers(Draw(2, 155, 4));

  calendar.SetYear(65536 + 2001);
  calendar.SetDisplayYear(true);
  calendar.TodayYear = 2001;
  calendar.TodayMonth = 2;
  calendar.TodayDay = 3;
  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  // Five digits end at the grid's right edge, 155 + 132 - 30 = 257. Today, though it falls in
  // February 2001, does not colour this year.
  EXPECT_EQ(texts[0], Text(155 + 132 - 5 * kDigitWidth, 4, "67537", kMonthColor));  // never the current month
  EXPECT_EQ(Numbers(texts, 2), as2001);
}

TEST_F(MonthBlock, DisplayYearPutsTheYearAtTheGridsRightEdgeBeforeTheName) {
  calendar.SetDisplayYear(true);
  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  ASSERT_EQ(texts.size(), 2u + 7u + 28u);
  // Four digits end at the grid's right edge, 155 + 132 - 24 = 263, and the name moves to Left
  // instead of being centred.
  EXPECT_EQ(texts[0], Text(155 + 108, 4, "2001", kMonthColor));
  EXPECT_EQ(texts[1], Text(155, 4, "Fevereiro", kMonthColor));
}

// The title is centred over the grid with a division that truncates toward
// zero, so the odd pixel goes to the right of a narrow and of a wide name.
struct Centring {
  int nameWidth;
  // The offset is (132 - width) / 2, truncated toward zero: 47 gives 42, 133 gives -1 / 2 = 0, 135
  // gives -3 / 2 = -1, and 200 gives -34.
  int offset;  // from Left
};

class MonthBlockTitle : public MonthBlock, public ::testing::WithParamInterface<Centring> {};

TEST_P(MonthBlockTitle, IsCentredOverTheGrid) {
  canvas.knownWidths["Fevereiro"] = GetParam().nameWidth;
  const std::vector<TextOutCall> texts = Draw(2, 155, 4);
  EXPECT_EQ(texts[0], Text(155 + GetParam().offset, 4, "Fevereiro", kMonthColor));
}

INSTANTIATE_TEST_SUITE_P(Widths, MonthBlockTitle,
                         ::testing::Values(Centring{47, 42}, Centring{46, 43}, Centring{132, 0}, Centring{133, 0},
                                           Centring{134, -1}, Centring{135, -1}, Centring{200, -34}));

// An empty name draws no title text, but the initials and days still follow. With the year shown,
// the year alone fills the title line.
TEST_F(MonthBlock, EmptyMonthNameDrawsNothingAndStopsNothing) {
  MonthNames[2] = "";
  std::vector<TextOutCall> texts = Draw(2, 155, 4);
  ASSERT_EQ(texts.size(), 7u + 28u);
  EXPECT_EQ(texts[0], Text(161, 17, "D", kWeekColor));

  calendar.SetDisplayYear(true);
  texts = Draw(2, 155, 4);
  ASSERT_EQ(texts.size(), 1u + 7u + 28u);
  EXPECT_EQ(texts[0], Text(155 + 108, 4, "2001", kMonthColor));
}

TEST_F(MonthBlock, NamesBeyondAsciiAreMeasuredAndCutWhole) {
  canvas.knownWidths["Março"] = 41;  // as one text; five 6-pixel letters would be 30
  WeekdayNames[1] = "Égua";
  const std::vector<TextOutCall> texts = Draw(3, 305, 4);
  // Centred by the whole text's measured width: (132 - 41) / 2 = 45.
  EXPECT_EQ(texts[0], Text(305 + 45, 4, "Março", kMonthColor));
  // The initial is the first whole character, two bytes in UTF-8, not just its first byte.
  EXPECT_EQ(texts[1], Text(311, 17, "É", kWeekColor));
}

// After the last day the canvas holds the colour of the column that would come next and a plain
// style, while each title still takes the control font's bold.
TEST_F(MonthBlock, LeavesTheNextColumnsColourAndPlainStyleOnTheCanvas) {
  TFont bold = calendar.Font();
  bold.Style = fsBold;
  calendar.SetFont(bold);
  canvas.Font = calendar.Font();

  const std::vector<TextOutCall> february = Draw(2, 155, 4);  // ends on a Wednesday
  // February ends on a Wednesday, so the colour left behind is Thursday's, the plain font colour.
  EXPECT_EQ(canvas.Font.Color, kFontColor);
  EXPECT_EQ(canvas.Font.Style, 0);
  EXPECT_EQ(canvas.Brush.Color, kBackground);
  EXPECT_EQ(february[0].style, fsBold);
  for (std::size_t i = 1; i < february.size(); ++i) EXPECT_EQ(february[i].style, 0) << february[i];

  const std::vector<TextOutCall> march = Draw(3, 305, 4);  // ends on a Saturday
  // March ends on a Saturday, so the next column is Sunday's.
  EXPECT_EQ(canvas.Font.Color, kSundayColor);
  // Every title takes the control font's style, not only the first block's.
  EXPECT_EQ(march[0].style, fsBold);
}

// The title and the seven initials are drawn before the first day's date fails to encode. Exactly
// eight texts reach the canvas, and the error leaves DrawMonth.
TEST_F(MonthBlock, UndrawableYearStopsAfterTheWeekdayRow) {
  calendar.SetYear(10000);
  canvas.Clear();
  try {
    calendar.DrawMonth(1, 5, 4);
    ADD_FAILURE() << "January of 10000 was drawn";
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid argument to date encode");
  }
  const std::vector<TextOutCall> texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].text, "Janeiro");
  // The last initial, Saturday's, stands in column 7 at 5 + 6 + 6 x 20 = 131, one row below the
  // title.
  EXPECT_EQ(texts[7], Text(5 + kDigitWidth + 6 * kColumnPitch, 4 + kRowPitch, "S", kWeekColor));
}

}  // namespace
