// Week numbers on the sheet: every week row of every month block of
// 1900-2100, with weeks from Sunday and from Monday, carries the ISO 8601
// week that Python's date.isocalendar() gives; the column they take moves
// the weekday columns right, and picking and the marker follow it.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Dates.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScopedCalendarTables.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

using Day = std::tuple<int, int, int>;  // year, month, day

// ISO week of every day from 1899-12-25 to 2101-01-07, from Python.
std::map<Day, int> PythonIsoWeeks() {
  const char* script =
      "import datetime\n"
      "d = datetime.date(1899, 12, 25)\n"
      "while d <= datetime.date(2101, 1, 7):\n"
      "    print(d.year, d.month, d.day, d.isocalendar()[1])\n"
      "    d += datetime.timedelta(days=1)\n";
  std::map<Day, int> weeks;
  const std::string command = std::string("/usr/bin/python3 -c '") + script + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return weeks;
  int y = 0, m = 0, d = 0, w = 0;
  while (std::fscanf(pipe.get(), "%d %d %d %d", &y, &m, &d, &w) == 4) weeks[{y, m, d}] = w;
  return weeks;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

constexpr TColor kWeekColor = clMaroon, kMonthColor = clNavy;

class WeekNumbers : public ::testing::Test {
protected:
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

TEST_F(WeekNumbers, EveryRowOf1900To2100IsTheIsoWeekOfItsMonday) {
  const std::map<Day, int> iso = PythonIsoWeeks();
  ASSERT_EQ(iso.size(), 73428u) << "/usr/bin/python3 must be installed";
  for (const TStartDay start : {sdSunday, sdMonday}) {
    calendar.SetStartingDay(start);
    for (int year = 1900; year <= 2100; ++year) {
      calendar.SetYear(year);
      Paint();
      const std::vector<Block> blocks = Blocks(canvas);
      ASSERT_EQ(blocks.size(), 12u);
      for (int month = 1; month <= 12; ++month) {
        const Block& block = blocks[static_cast<std::size_t>(month - 1)];
        ASSERT_EQ(block.weekAtY.size(), block.days.size()) << year << "-" << month << ": one number per row";
        for (const auto& [y, days] : block.days) {
          ASSERT_TRUE(block.weekAtY.count(y)) << year << "-" << month << ": a row without its number";
          const int shown = block.weekAtY.at(y);
          // Every Monday-to-Saturday day of the row lies in the week shown; a
          // Sunday-first row's Sunday closes the week before.
          for (const int day : days) {
            const TDateTime date = EncodeDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                              static_cast<std::uint16_t>(day));
            int expected = iso.at({year, month, day});
            if (start == sdSunday && DayOfWeek(date) == 1) {
              // Its row's Monday is the next day.
              std::uint16_t ny, nm, nd;
              DecodeDate(date + 1, ny, nm, nd);
              expected = iso.at({ny, nm, nd});
            }
            ASSERT_EQ(shown, expected) << year << "-" << month << "-" << day << (start == sdSunday ? " (Sunday-first)" : "");
          }
        }
      }
    }
  }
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
