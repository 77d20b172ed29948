#pragma once
// What anoteca-render is asked to draw, read from its command line. Every
// setting defaults to the main window's design, so a bare command draws the
// sheet the window shows.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Dates.h"
#include "yearcal/YearCal.h"

// A command line that cannot be followed; the message names the option and
// the values it accepts.
class UsageError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class OutputKind : std::uint8_t { Png, Pdf };
enum class Paper : std::uint8_t { A4, Letter };
// Which day the sheet picks out: the clock's today, a given date, or none.
enum class TodayKind : std::uint8_t { Clock, Date, None };

struct RenderOptions {
  std::optional<std::int32_t> year;  // empty: the year of today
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
  std::string output;
  OutputKind kind = OutputKind::Png;
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name. Throws UsageError. With
// --help or --version the rest is not read.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string RenderHelpText();
