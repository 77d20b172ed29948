/*
 * Turns anoteca-render's command line into ExportOptions. RenderCommandLine declares each option
 * with its help text; ReadRenderOptions, run once the line is parsed, copies the given options
 * into the struct and leaves every other field at its default. ReadToday and ReadYears check the
 * two values that need more than a range or a list of choices. Checks that depend on the format
 * run only after OUTPUT's suffix has chosen it, and each problem found here throws UsageError
 * quoting the text it refused.
 */
#include "tools/render/RenderOptions.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "platform/Dates.h"
#include "tools/common/SheetOptions.h"
#include "yearcal/TakenYear.h"

namespace {

TDateTime ReadToday(const QString& text) {
  // ReadIsoDate gives no value for any text it cannot read as a date, so a single check covers
  // both a bad shape and an impossible day.
  const std::optional<CalendarDay> day = ReadIsoDate(text.toStdString());
  if (!day)
    throw UsageError("--today must be a date YYYY-MM-DD (years 0001 to 9999) or none, not " +
                     CommandLine::Quoted(text).toStdString());
  return DateOf(*day);
}

// One year, or a range A..B of at most kMaxSheets years.
void ReadYears(const QString& text, ExportOptions& options) {
  // The lambda accepts only bare integers that fit in an int. For example, "+5", " 5" and "5 " all
  // give nullopt even though toInt would accept them, so each half of a range must be written
  // exactly.
  const auto year = [](const QString& part) -> std::optional<std::int32_t> {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || part.startsWith('+') || part.trimmed() != part) return std::nullopt;
    return value;
  };
  // Only the first ".." splits the text. In "2024..2026", dots is 4, so the halves are "2024" and
  // "2026"; in "1..2..3", the right half "2..3" is not an integer and the range is refused.
  const qsizetype dots = text.indexOf(QStringLiteral(".."));
  if (dots < 0) {
    options.year = year(text);
    if (!options.year)
      throw UsageError("--year must be a whole number from -2147483648 to 2147483647 or a range A..B, not " +
                       CommandLine::Quoted(text).toStdString());
    // The calendar keeps a year's low 16 bits, as the window does: 70000
    // would show the days of 4464 under a heading that says 70000.
    const std::int32_t taken = TakenYear(*options.year);
    // The year is refused only when its low 16 bits land on a different year that can be drawn. A
    // year that keeps its own value passes this check.
    const std::uint16_t days = EncoderYear(taken);
    if (days != taken && days >= 1 && days <= 9999)
      throw UsageError("--year " + std::to_string(*options.year) + " would draw the days of " + std::to_string(days) +
                       " (the calendar keeps a year's low 16 bits): it draws the years 1 to 9999");
    return;
  }
  const std::optional<std::int32_t> first = year(text.left(dots)), last = year(text.mid(dots + 2));
  // The gap is taken in 64 bits, so -2147483648..2147483647 cannot overflow. A range of N years
  // passes when N is at most kMaxSheets, since the gap is N - 1.
  if (!first || !last || *last < *first || std::int64_t{*last} - *first >= kMaxSheets)
    throw UsageError("--year A..B must name a first and a last year, at most " + std::to_string(kMaxSheets) +
                     " apart and in order, not " + CommandLine::Quoted(text).toStdString());
  // The whole range is checked before a sheet is drawn, not at the first
  // year that cannot be.
  const std::int32_t takenFirst = TakenYear(*first), takenLast = TakenYear(*last);
  // Both ends are checked after TakenYear, so a range is judged by the years the calendar will
  // actually show.
  if (takenFirst < 1 || takenFirst > 9999 || takenLast < 1 || takenLast > 9999)
    throw UsageError("--year A..B must name years the calendar can draw, 1 to 9999, not " +
                     CommandLine::Quoted(text).toStdString());
  // Nothing is stored until the whole range has passed.
  options.year = first;
  options.lastYear = last;
}

}  // namespace

CommandLine RenderCommandLine() {
  CommandLine cli("anoteca-render",
                  "Draws Anoteca's year calendar into OUTPUT, a .png image or a .pdf page,\n"
                  "with no display needed. Every setting defaults to the main window's.");
  cli.Positional("OUTPUT", "the file to write; its suffix, .png or .pdf in any case,\nchooses the format");
  // The limit in the help text is built from kMaxSheets, so the text and the check in ReadYears
  // always agree.
  cli.Option("year", "N",
             "the year to draw (default: the current year, or the\nyear of --today); below 100 it means 1900 + N;\n"
             "A..B (a PDF only) draws years A to B, one sheet a page,\nup to " + QString::number(kMaxSheets) +
                 " years; the years 1 to 9999 can be drawn (past\n65535 the calendar would show the days of the year's\n"
                 "low 16 bits, so such years are refused)");
  DeclareShapeOptions(cli);
  cli.Option("border", "none|single|raised|lowered", "the frame around the sheet (default raised)");
  cli.Flag("no-lines", "no lines between the months");
  cli.Flag("flat", "single lines between the months instead of 3-D frames");
  cli.Flag("display-year", "the year beside each month's name");
  cli.Option("month-mode", "background|foreground",
             "today's month picked out by its cell or by its name\n(default foreground)");
  cli.Option("today", "YYYY-MM-DD|none", "the date picked out (default: today)");
  cli.Option("scale", "N", "PNG pixel density, 1 to 8 (default 1: the window's\nexact pixels)");
  cli.Option("font", "FAMILY", "an installed font family (default: the window's)");
  cli.Option("font-px", "N", "font height in sheet pixels, 6 to 72 (default 11)");
  cli.Option("paper", "a4|letter", "PDF page size, landscape (default a4)");
  cli.Flag("print-look",
           "the look made for paper: white, flat lines that print, the\n"
           "year as a heading (the default for a PDF)");
  cli.Flag("screen-look", "the window's look (the default for a PNG)");
  cli.Flag("no-legend", "a PDF without the list of marked dates and holidays\nunder each sheet");
  DeclareSheetOptions(cli);
  cli.Epilogue("OUTPUT is replaced only by a complete new file. Exit status: 0 done,\n"
               "1 the sheet could not be drawn or written, 2 a bad command line.");
  return cli;
}

ExportOptions ReadRenderOptions(const CommandLine& cli) {
  ExportOptions options;
  if (cli.IsSet("year")) ReadYears(cli.Value("year"), options);
  const SheetShape shape = ReadSheetShape(cli);
  // When the shape options name a starting year and month, that year replaces the first year of
  // --year. Any lastYear from a range is kept.
  if (shape.from) {
    options.year = shape.from->year;
    options.firstMonth = shape.from->month;
  }
  options.columns = shape.columns;
  options.startDay = shape.startDay;
  if (cli.IsSet("border"))
    options.border = cli.Choose<TDRBorder>(
        "border", {{"none", boNone}, {"single", boSingle}, {"raised", boRaised}, {"lowered", boLowered}});
  if (cli.IsSet("no-lines")) options.lines = false;
  if (cli.IsSet("flat")) options.ctl3D = false;
  if (cli.IsSet("display-year")) options.displayYear = true;
  if (cli.IsSet("month-mode"))
    options.monthMode = cli.Choose<TMonthMode>("month-mode", {{"background", mmBackground}, {"foreground", mmForeground}});
  // With no --today, todayKind stays at its default, and the export takes the day from the clock.
  if (cli.IsSet("today")) {
    if (cli.Value("today") == "none") {
      options.todayKind = TodayKind::None;
    } else {
      options.todayKind = TodayKind::Date;
      options.today = ReadToday(cli.Value("today"));
    }
  }
  // The legend is on unless --no-legend is given; the check further down refuses that flag for a
  // PNG.
  options.legend = !cli.IsSet("no-legend");
  if (cli.IsSet("scale")) options.scale = static_cast<int>(cli.Int("scale", 1, 8));
  if (cli.IsSet("font")) {
    options.fontFamily = cli.Value("font").toStdString();
    options.fontGiven = true;
    if (options.fontFamily.empty()) throw UsageError("--font needs a font family name");
  }
  if (cli.IsSet("font-px")) options.fontPx = static_cast<int>(cli.Int("font-px", 6, 72));
  if (cli.IsSet("paper")) options.paper = cli.Choose<Paper>("paper", {{"a4", Paper::A4}, {"letter", Paper::Letter}});

  // The file is opened by the argument's raw bytes, while the suffix is read from its text. A name
  // that is not valid in the locale's encoding is still written where it was given.
  options.output = cli.PositionalBytes().toStdString();
  const QString suffix = QFileInfo(cli.PositionalText()).suffix();
  if (suffix.compare(u"png", Qt::CaseInsensitive) == 0) options.kind = OutputKind::Png;
  else if (suffix.compare(u"pdf", Qt::CaseInsensitive) == 0) options.kind = OutputKind::Pdf;
  else throw UsageError("OUTPUT must end in .png or .pdf, not " + CommandLine::Quoted(cli.PositionalText()).toStdString());

  // Given neither flag, look stays empty, and the export chooses the paper look for a PDF and the
  // window look for a PNG.
  if (cli.IsSet("print-look") && cli.IsSet("screen-look"))
    throw UsageError("--print-look and --screen-look cannot both be given");
  if (cli.IsSet("print-look")) options.look = Look::Paper;
  if (cli.IsSet("screen-look")) options.look = Look::Window;
  // These checks come after the suffix is read, because each one depends on options.kind.
  if (cli.IsSet("scale") && options.kind == OutputKind::Pdf)
    throw UsageError("--scale is for a PNG: a PDF's text and lines are drawn for any size");
  if (cli.IsSet("no-legend") && options.kind != OutputKind::Pdf)
    throw UsageError("--no-legend is for a PDF: a PNG has no legend");
  if (options.lastYear && options.kind != OutputKind::Pdf)
    throw UsageError("--year A..B needs a .pdf OUTPUT: a PNG holds one sheet");
  // Sheet content is read last, after every format check has passed.
  options.content = ReadSheetContent(cli);
  return options;
}
