#include "tools/render/RenderOptions.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <string_view>

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A whole decimal number in [low, high]; a sign only where low is negative.
bool ReadInt(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
  std::int64_t read = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, read);
  if (text.empty() || error != std::errc() || stop != end || read < low || read > high) return false;
  value = read;
  return true;
}

template <typename T>
struct Choice {
  std::string_view name;
  T value;
};

template <typename T, std::size_t N>
T Choose(std::string_view option, std::string_view text, const Choice<T> (&choices)[N]) {
  std::string accepted;
  for (std::size_t i = 0; i < N; ++i) {
    if (choices[i].name == text) return choices[i].value;
    accepted += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(choices[i].name);
  }
  throw UsageError(std::string(option) + " must be " + accepted + ", not " + Quoted(text));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char s, char t) { return std::tolower(static_cast<unsigned char>(t)) == s; });
}

TDateTime ReadToday(std::string_view text) {
  std::int64_t y = 0, m = 0, d = 0;
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && ReadInt(text.substr(0, 4), 1, 9999, y) &&
                      ReadInt(text.substr(5, 2), 1, 12, m) && ReadInt(text.substr(8, 2), 1, 31, d);
  if (shaped && d <= DaysInMonth(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m)))
    return EncodeDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d));
  throw UsageError("--today must be a date YYYY-MM-DD (years 0001 to 9999) or none, not " + Quoted(text));
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  RenderOptions options;
  bool haveOutput = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (haveOutput) throw UsageError("only one OUTPUT may be given, but there is also " + Quoted(arg));
      options.output = arg;
      haveOutput = true;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // --name value or --name=value.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = arg.substr(equals + 1);
    const auto flag = [&] {
      if (attached) throw UsageError(name + " takes no value");
    };
    const auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value (see --help)");
      return args[++i];
    };

    if (name == "--help" || name == "-h") {
      flag();
      options.help = true;
      return options;
    } else if (name == "--version") {
      flag();
      options.version = true;
      return options;
    } else if (name == "--year") {
      const std::string text = value();
      std::int64_t year = 0;
      if (!ReadInt(text, INT32_MIN, INT32_MAX, year))
        throw UsageError("--year must be a whole number from -2147483648 to 2147483647, not " + Quoted(text));
      options.year = static_cast<std::int32_t>(year);
    } else if (name == "--columns") {
      options.columns = Choose<std::uint8_t>(name, value(), {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"6", 6}});
    } else if (name == "--start-day") {
      options.startDay = Choose<TStartDay>(name, value(), {{"sunday", sdSunday}, {"monday", sdMonday}});
    } else if (name == "--border") {
      options.border = Choose<TDRBorder>(
          name, value(), {{"none", boNone}, {"single", boSingle}, {"raised", boRaised}, {"lowered", boLowered}});
    } else if (name == "--no-lines") {
      flag();
      options.lines = false;
    } else if (name == "--flat") {
      flag();
      options.ctl3D = false;
    } else if (name == "--display-year") {
      flag();
      options.displayYear = true;
    } else if (name == "--month-mode") {
      options.monthMode =
          Choose<TMonthMode>(name, value(), {{"background", mmBackground}, {"foreground", mmForeground}});
    } else if (name == "--today") {
      const std::string text = value();
      if (text == "none") {
        options.todayKind = TodayKind::None;
      } else {
        options.todayKind = TodayKind::Date;
        options.today = ReadToday(text);
      }
    } else if (name == "--scale") {
      const std::string text = value();
      std::int64_t scale = 0;
      if (!ReadInt(text, 1, 8, scale)) throw UsageError("--scale must be a whole number from 1 to 8, not " + Quoted(text));
      options.scale = static_cast<int>(scale);
    } else if (name == "--font") {
      options.fontFamily = value();
      options.fontGiven = true;
      if (options.fontFamily.empty()) throw UsageError("--font needs a font family name");
    } else if (name == "--font-px") {
      const std::string text = value();
      std::int64_t px = 0;
      if (!ReadInt(text, 6, 72, px)) throw UsageError("--font-px must be a whole number from 6 to 72, not " + Quoted(text));
      options.fontPx = static_cast<int>(px);
    } else if (name == "--paper") {
      options.paper = Choose<Paper>(name, value(), {{"a4", Paper::A4}, {"letter", Paper::Letter}});
    } else {
      throw UsageError("unknown option " + Quoted(name) + " (see --help)");
    }
  }
  if (!haveOutput) throw UsageError("no OUTPUT given: name a .png or .pdf file (see --help)");
  if (EndsWithNoCase(options.output, ".png")) options.kind = OutputKind::Png;
  else if (EndsWithNoCase(options.output, ".pdf")) options.kind = OutputKind::Pdf;
  else throw UsageError("OUTPUT must end in .png or .pdf, not " + Quoted(options.output));
  return options;
}

std::string RenderHelpText() {
  return R"(Usage: anoteca-render [options] OUTPUT

Draws Anoteca's year calendar into OUTPUT, a .png image or a .pdf page,
with no display needed. Every setting defaults to the main window's.

Options:
  --year N              the year to draw (default: the current year, or
                        the year of --today); below 100 it means 1900 + N
  --columns 1|2|3|4|6   months side by side (default 4)
  --start-day sunday|monday
                        the first column of each week (default sunday)
  --border none|single|raised|lowered
                        the frame around the sheet (default raised)
  --no-lines            no lines between the months
  --flat                single lines between the months instead of 3-D frames
  --display-year        the year beside each month's name
  --month-mode background|foreground
                        today's month picked out by its cell or by its name
                        (default foreground)
  --today YYYY-MM-DD|none
                        the date picked out (default: today)
  --scale N             PNG pixel density, 1 to 8 (default 1: the window's
                        exact pixels)
  --font FAMILY         an installed font family (default: the window's)
  --font-px N           font height in sheet pixels, 6 to 72 (default 11)
  --paper a4|letter     PDF page size, landscape (default a4)
  -h, --help            print this help and exit
  --version             print the version and exit

OUTPUT is replaced only by a complete new file. Exit status: 0 done,
1 the sheet could not be drawn or written, 2 a bad command line.
)";
}
