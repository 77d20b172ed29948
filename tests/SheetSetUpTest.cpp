// The one set-up every sheet goes through, and the two-digit year rule every
// program reads a year by.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Dates.h"
#include "platform/ImageHost.h"
#include "platform/Names.h"
#include "sheet/SheetSetUp.h"
#include "tests/support/MainWindowFixture.h"
#include "yearcal/TakenYear.h"
#include "yearcal/YearCal.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The rule as the user meets it, and the control storing what it says.
TEST(TakenYear, BelowOneHundredMeansNineteenHundredAndTheControlAgrees) {
  struct Row {
    std::int32_t value, year;
  };
  for (const Row row : {Row{26, 1926}, Row{0, 1900}, Row{99, 1999}, Row{-5, 1895}, Row{-1900, 0}, Row{100, 100},
                        Row{2026, 2026}, Row{kMax, kMax}, Row{kMin, kMin + 1900}}) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(TakenYear(row.value), row.year);
    TDRYearCal calendar;
    calendar.SetYear(row.value);
    EXPECT_EQ(calendar.Year(), row.year);
  }
}

// A year handed over as ValueTakenAs(year) is drawn as that year: the
// exporter shows the years of a negative --year range this way.
TEST(TakenYear, TheValueForAYearIsTakenBackAsThatYear) {
  for (const std::int32_t year : {kMin + 1900, -1'000'000, -1900, -1, 0, 1, 26, 99, 100, 2026, kMax}) {
    SCOPED_TRACE(year);
    EXPECT_EQ(TakenYear(ValueTakenAs(year)), year);
  }
  // No value stands for the lowest years; they come back unchanged, without overflow.
  EXPECT_EQ(ValueTakenAs(kMin), kMin);
  static_assert(TakenYear(ValueTakenAs(1926)) == 1926);
}

// The default set-up is the window's sheet to the pixel, whatever the name
// tables held before (the run time fills them from the regional settings).
TEST(SetUpSheet, TheDefaultIsTheMainWindowsSheetExactly) {
  const TDateTime today = EncodeDate(2026, 3, 18);
  MainWindowFixture window(today);
  const QImage shown = window.CalendarImage();

  for (std::size_t m = 1; m <= 12; ++m) MonthNames[m] = "M" + std::to_string(m);
  for (std::size_t d = 1; d <= 7; ++d) WeekdayNames[d] = "W";
  ScopedClock clock(today);
  TDRYearCal calendar;
  calendar.ParentColorChanged(clBtnFace);  // the window's face, which the window's calendar follows
  SetUpSheet(calendar);
  calendar.SetYear(2026);
  ImageHost host(calendar, 1);
  EXPECT_EQ(host.Render().convertToFormat(QImage::Format_RGB32), shown);
  EXPECT_EQ(MonthNames[3], "Março");
}

// The widget library starts from the control's own defaults; only the names
// are the sheet's.
TEST(SetUpSheet, TheControlsDesignKeepsItsDefaults) {
  TDRYearCal bare, calendar;
  SheetLayout layout;
  layout.design = SheetDesign::Control;
  MonthNames[1] = "January";
  SetUpSheet(calendar, {}, layout);
  EXPECT_EQ(calendar.Year(), bare.Year());
  EXPECT_EQ(calendar.Border(), bare.Border());
  EXPECT_EQ(calendar.SaturdayColor(), bare.SaturdayColor());
  EXPECT_EQ(calendar.Font(), bare.Font());
  EXPECT_EQ(MonthNames[1], "Janeiro");
}

// The paper look reads the frame the layout chose, and the user's colours
// come after it: a chosen background beats the paper's white, and
// monochrome keeps a frameless sheet frameless.
TEST(SetUpSheet, TheUsersColoursComeAfterThePaperLook) {
  struct Row {
    std::string name;
    TDRBorder border;
    SheetContent content;
    TDRBorder expectedBorder;
    TColor expectedBackground;
  };
  SheetContent background;
  background.colors.push_back({ColorRole::Background, 0x00FFFF});
  SheetContent monochrome;
  monochrome.monochrome = true;
  const Row rows[] = {
      {"raised becomes one line", boRaised, {}, boSingle, clWhite},
      {"none stays none", boNone, {}, boNone, clWhite},
      {"a chosen background wins", boLowered, background, boSingle, 0x00FFFF},
      {"monochrome on paper", boNone, monochrome, boNone, clWhite},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDRYearCal calendar;
    SheetLayout layout;
    layout.border = row.border;
    layout.look = Look::Paper;
    SetUpSheet(calendar, row.content, layout);
    EXPECT_EQ(calendar.Border(), row.expectedBorder);
    EXPECT_EQ(calendar.Color(), row.expectedBackground);
    EXPECT_FALSE(calendar.Ctl3D());
  }
}

// A language's names, and the window's for a code no locale has.
TEST(SetUpSheet, WritesTheNamesOfTheContentsLanguage) {
  struct Row {
    std::string lang, january, sunday;
  };
  for (const Row& row : {Row{"fr", "Janvier", "D"}, Row{"de", "Januar", "S"}, Row{"", "Janeiro", "Dom"},
                         Row{"xx", "Janeiro", "Dom"}}) {
    SCOPED_TRACE(row.lang);
    SheetContent content;
    content.lang = row.lang;
    TDRYearCal calendar;
    SetUpSheet(calendar, content);
    EXPECT_EQ(MonthNames[1], row.january);
    EXPECT_EQ(WeekdayNames[1], row.sunday);
  }
}

}  // namespace
