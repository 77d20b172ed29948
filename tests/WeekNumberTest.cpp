// Week numbers on the sheet: every week row of every month block, with weeks
// from Sunday and from Monday, carries the ISO 8601 week that Python's
// date.isocalendar() gives, in one year of every kind (the golden lines
// beside the command that made them) and, where Python is installed, in every
// year of 1900-2100 (the "oracle" label); the column they take moves the
// weekday columns right, and picking and the marker follow it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

// The ISO week of each day from 25 December of the year before to 7 January
// of the year after, by year, in the lines tests/marks/iso_weeks.py prints.
using IsoWeeks = std::map<int, std::vector<int>>;

IsoWeeks ReadIsoWeeks(std::FILE* lines) {
  IsoWeeks weeks;
  char line[4096];
  while (std::fgets(line, sizeof line, lines) != nullptr) {
    std::istringstream fields(line);
    int year = 0, week = 0;
    if (!(fields >> year)) continue;
    while (fields >> week) weeks[year].push_back(week);
  }
  return weeks;
}

IsoWeeks GoldenIsoWeeks() {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(ANOTECA_SOURCE_DIR "/tests/data/oracle/iso-weeks.txt", "r"),
                                            std::fclose);
  return file ? ReadIsoWeeks(file.get()) : IsoWeeks{};
}

IsoWeeks PythonIsoWeeks(int first, int last) {
  const std::string command = "/usr/bin/python3 " ANOTECA_SOURCE_DIR "/tests/marks/iso_weeks.py " +
                              std::to_string(first) + " " + std::to_string(last);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  return pipe ? ReadIsoWeeks(pipe.get()) : IsoWeeks{};
}

// The week Python gives a day of `weeks`' year or of the days around it.
int IsoWeekOf(const IsoWeeks& weeks, int year, TDateTime date) {
  const TDateTime first = EncodeDate(static_cast<std::uint16_t>(year - 1), 12, 25);
  const auto index = static_cast<std::size_t>(date - first);
  return weeks.at(year).at(index);
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

constexpr TColor kWeekColor = clMaroon, kMonthColor = clNavy;

class WeekNumbers : public ::testing::Test {
public:
  WeekNumbers() {
    host.showing = false;
    calendar.SetWeekColor(kWeekColor);
    calendar.SetMonthColor(kMonthColor);
    calendar.SetWeekNumbers(true);
    host.showing = true;
  }
  void Paint() {
    host.RunPending();
    canvas.Clear();
    host.PaintNow();
  }
  ScopedCalendarTables tables;
  ScopedClock clock{-1.0e9};  // no today on the sheet
  TDRYearCal calendar;
  TestHost host{calendar};
  RecordingCanvas& canvas = host.canvas;
};

struct Block {
  std::map<int, int> weekAtY;            // y of a row -> the week number drawn there
  std::map<int, std::vector<int>> days;  // y of a row -> its day numbers
};

// The month blocks as drawn: a title in the month colour opens each one.
std::vector<Block> Blocks(const RecordingCanvas& canvas) {
  std::vector<Block> blocks;
  for (const TextOutCall& text : canvas.Texts()) {
    if (text.color == kMonthColor) blocks.emplace_back();
    else if (blocks.empty() || !IsNumber(text.text)) continue;
    else if (text.color == kWeekColor) blocks.back().weekAtY[text.y] = std::stoi(text.text);
    else blocks.back().days[text.y].push_back(std::stoi(text.text));
  }
  return blocks;
}

// Every row of every month block of each year in `weeks`, from Sunday and
// from Monday: every Monday-to-Saturday day of a row lies in the week shown;
// a Sunday-first row's Sunday closes the week before, so its row shows the
// week of the next day.
void ExpectIsoWeeks(WeekNumbers& sheet, const IsoWeeks& weeks) {
  for (const TStartDay start : {sdSunday, sdMonday}) {
    sheet.calendar.SetStartingDay(start);
    for (const auto& [year, _] : weeks) {
      sheet.calendar.SetYear(year);
      sheet.Paint();
      const std::vector<Block> blocks = Blocks(sheet.canvas);
      ASSERT_EQ(blocks.size(), 12u);
      for (int month = 1; month <= 12; ++month) {
        const Block& block = blocks[static_cast<std::size_t>(month - 1)];
        ASSERT_EQ(block.weekAtY.size(), block.days.size()) << year << "-" << month << ": one number per row";
        for (const auto& [y, days] : block.days) {
          ASSERT_TRUE(block.weekAtY.count(y)) << year << "-" << month << ": a row without its number";
          for (const int day : days) {
            const TDateTime date = EncodeDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                              static_cast<std::uint16_t>(day));
            const bool sundayFirst = start == sdSunday && DayOfWeek(date) == 1;
            ASSERT_EQ(block.weekAtY.at(y), IsoWeekOf(weeks, year, sundayFirst ? date + 1 : date))
                << year << "-" << month << "-" << day << (start == sdSunday ? " (Sunday-first)" : "");
          }
        }
      }
    }
  }
}

TEST_F(WeekNumbers, EveryRowOfEveryKindOfYearIsTheIsoWeekOfItsMonday) {
  const IsoWeeks golden = GoldenIsoWeeks();
  // A year's rows depend on the weekday of 1 January and on leap years only:
  // the golden lines must hold all fourteen kinds.
  std::set<std::pair<int, bool>> kinds;
  for (const auto& [year, _] : golden) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    kinds.insert({DayOfWeek(EncodeDate(static_cast<std::uint16_t>(year), 1, 1)), leap});
  }
  ASSERT_EQ(kinds.size(), 14u) << "tests/data/oracle/iso-weeks.txt must hold every kind of year";
  ExpectIsoWeeks(*this, golden);
}

TEST_F(WeekNumbers, EveryRowOf1900To2100IsPythonsIsoWeek) {
  if (std::getenv("ANOTECA_ORACLE") == nullptr) GTEST_SKIP() << "the live oracle runs under the oracle label";
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "/usr/bin/python3 is not installed";
  const IsoWeeks python = PythonIsoWeeks(1900, 2100);
  ASSERT_EQ(python.size(), 201u);
  ExpectIsoWeeks(*this, python);
}

// The week column reads apart from the day columns: its numbers alone are
// italic, also when the week colour is the day numbers' (as in black and white).
TEST_F(WeekNumbers, AreItalicAndTheDaysAreNot) {
  for (const TColor weekColor : {kWeekColor, clBlack}) {
    calendar.SetWeekColor(weekColor);
    calendar.SetYear(2026);
    Paint();
    std::size_t italic = 0, rows = 0;
    for (const Block& block : Blocks(canvas)) rows += block.weekAtY.size();
    for (const TextOutCall& text : canvas.Texts()) {
      if (!(text.style & fsItalic)) continue;
      ++italic;
      EXPECT_TRUE(IsNumber(text.text) && text.color == weekColor) << text.text;
    }
    if (weekColor == kWeekColor) {
      EXPECT_EQ(italic, rows);
    }
    EXPECT_GE(italic, 12u * 5u);
  }
}

}  // namespace
