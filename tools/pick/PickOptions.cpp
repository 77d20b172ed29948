#include "tools/pick/PickOptions.h"

#include <string_view>

#include "platform/Dates.h"
#include "platform/NumberText.h"

namespace {

bool ReadYear(std::string_view text, PickOptions& options) {
  std::int32_t year;
  // Decimal only: the year box reads "$" and "0x" too, a command line need not.
  if (text.empty() || text.find_first_of("$xX") != std::string_view::npos || !TryStrToInt(text, year)) return false;
  options.year = year;
  return true;
}

bool ReadStartDay(std::string_view text, PickOptions& options) {
  if (text == "sunday") options.startingDay = sdSunday;
  else if (text == "monday") options.startingDay = sdMonday;
  else return false;
  return true;
}

bool ReadColumns(std::string_view text, PickOptions& options) {
  if (text.size() != 1 || std::string_view("12346").find(text[0]) == std::string_view::npos) return false;
  options.columns = static_cast<std::uint8_t>(text[0] - '0');
  return true;
}

}  // namespace

bool ParsePickOptions(int argc, const char* const* argv, PickOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    std::string_view name = arg, value;
    bool hasValue = false;
    if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    bool (*read)(std::string_view, PickOptions&) = nullptr;
    const char* expected = "";
    if (name == "--year") {
      read = ReadYear;
      expected = "a whole number";
    } else if (name == "--start-day") {
      read = ReadStartDay;
      expected = "sunday or monday";
    } else if (name == "--columns") {
      read = ReadColumns;
      expected = "1, 2, 3, 4 or 6";
    } else {
      error = "unknown argument '" + std::string(arg) + "' (see --help)";
      return false;
    }
    if (!hasValue) {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value: " + expected;
        return false;
      }
      value = argv[++i];
    }
    if (!read(value, options)) {
      error = "bad value '" + std::string(value) + "' for " + std::string(name) + ": expected " + expected;
      return false;
    }
  }
  return true;
}

std::string PickUsage() {
  return "Usage: anoteca-pick [--year N] [--start-day sunday|monday] [--columns 1|2|3|4|6]\n"
         "\n"
         "Shows one year calendar with all four of its events bound. Press, click,\n"
         "double-click or right-click a day: every event is printed on its own line\n"
         "as soon as it happens, and the line under the calendar names the last one.\n"
         "\n"
         "  OnMouseDown left 30 30 2001-01-01   button, point in the calendar, date\n"
         "  OnClick 2001-01-01\n"
         "  OnDblClick 2001-01-01\n"
         "  OnMouseUp left 30 30 2001-01-01\n"
         "\n"
         "  --year N         the year shown (default: this year; below 100 means 19xx)\n"
         "  --start-day D    first weekday of each week: sunday (default) or monday\n"
         "  --columns C      month columns: 1, 2, 3, 4 (default) or 6\n"
         "  --help           this text\n"
         "\n"
         "Exit status: 0 when the window is closed, 2 for a bad command line.\n";
}
