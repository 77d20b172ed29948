#pragma once
// What an export draws and where: the sheet's years, layout, look and
// content, and the file it becomes. Every setting defaults to the main
// window's design, so a bare export draws the sheet the window shows.
// anoteca-render reads it from its command line; the planner fills it from
// its window.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Dates.h"
#include "sheet/SheetContent.h"
#include "sheet/SheetSetUp.h"
#include "yearcal/YearCal.h"

enum class OutputKind : std::uint8_t { Png, Pdf };
enum class Paper : std::uint8_t { A4, Letter };
// Which day the sheet picks out: the clock's today, a given date, or none.
enum class TodayKind : std::uint8_t { Clock, Date, None };

// The most sheets one PDF holds.
inline constexpr std::int64_t kMaxSheets = 100;

struct ExportOptions {
  std::optional<std::int32_t> year;  // empty: the year of today
  std::optional<std::int32_t> lastYear;  // a PDF's last sheet, with year; empty: one sheet
  std::uint8_t firstMonth = 1;       // the month each sheet starts with, [1, 12]
  std::uint8_t columns = 4;          // 1, 2, 3, 4 or 6
  TStartDay startDay = sdSunday;
  TDRBorder border = boRaised;
  bool lines = true;
  bool ctl3D = true;
  bool displayYear = false;
  TMonthMode monthMode = mmForeground;
  TodayKind todayKind = TodayKind::Clock;
  TDateTime today = 0.0;  // the date, with TodayKind::Date
  int scale = 1;          // device pixels per sheet pixel, PNG only, [1, 8]
  std::string fontFamily = "MS Sans Serif";  // missing: the look-alike, as in the window
  bool fontGiven = false;                    // --font named a family
  int fontPx = 11;                           // px, [6, 72]
  Paper paper = Paper::A4;                   // PDF only
  bool legend = true;                        // PDF only: the marks listed under the sheet
  std::optional<Look> look;                  // empty: paper for a PDF, the window's for a PNG; paper adds the year as a heading
  SheetContent content;                      // marks, holidays, week numbers, language, colours
  std::string output;  // the file name's bytes exactly as given
  OutputKind kind = OutputKind::Png;
};
