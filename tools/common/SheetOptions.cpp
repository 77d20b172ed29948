/*
 * Declares and reads the options both tools share: DeclareSheetOptions and DeclareShapeOptions add
 * them to a CommandLine, and once Parse has run, ReadSheetContent and ReadSheetShape turn their
 * values into a SheetContent and a SheetShape. Any value that cannot be used becomes a UsageError,
 * which Parse reports as one error line with exit status 2. ReadSheetShape also asks whether
 * --year was given, so each tool declares its own --year next to these options.
 */
#include "tools/common/SheetOptions.h"

#include <QFile>
#include <optional>

#include "platform/Dates.h"
#include "sheet/LocaleNames.h"

void DeclareSheetOptions(CommandLine& cli) {
  // The help text is built from kMaxMarksFiles, so the limit it states is the same number
  // ReadSheetContent enforces.
  cli.Option("marks", "FILE[:COLOR]",
             "marks the dates of FILE, an iCalendar file (.ics)\n"
             "or a list of \"YYYY-MM-DD[..YYYY-MM-DD] text\" lines\n"
             "(- reads standard input): their cells are filled with\n"
             "COLOR (default: a light tint of its own for each\n"
             "file); repeatable, up to " +
                 QString::number(kMaxMarksFiles) +
                 " files. An event or line\n"
                 "that cannot be placed is skipped with a warning on\n"
                 "stderr, and the rest is drawn");
  cli.Flag("strict-marks", "a marks file's first warning is an error: nothing is\nwritten or shown");
  cli.Option("holidays", "pt|br", "the public holidays of Portugal or Brazil, numbered\nin the Sunday colour");
  cli.Flag("week-numbers",
           "each week row's ISO 8601 week number, in a column of its\n"
           "own (weeks from Sunday show the week of their Monday)");
  cli.Option("lang", "CODE",
             "month names and weekday initials in the language CODE\n"
             "(en, es, fr, de, it, pt_BR, ...; default: Portuguese)");
  // The ROLE names come from ColorRoleList when the help is built, not from a list written out
  // here.
  cli.Option("color", "ROLE=COLOR",
             "one of the sheet's colours, repeatable; ROLE is " + QString::fromStdString(ColorRoleList()) +
                 ";\nCOLOR is #rrggbb or a name such as darkred");
  cli.Flag("monochrome", "black on white, for black-and-white printers: weekends\nand holidays in bold, marks grey");
}

SheetContent ReadSheetContent(const CommandLine& cli) {
  SheetContent content;
  // A file name keeps its bytes, as typed; the text is for messages.
  const QList<QByteArray> marks = cli.ValueBytes("marks");
  const QStringList shown = cli.Values("marks");
  // The count is checked before any value is parsed, so one --marks too many fails even when every
  // file name is good.
  if (static_cast<std::size_t>(marks.size()) > kMaxMarksFiles)
    throw UsageError("--marks may be given up to " + std::to_string(kMaxMarksFiles) + " times, not " +
                     std::to_string(marks.size()));
  for (qsizetype i = 0; i < marks.size(); ++i) {
    // ReadMarksOption splits FILE[:COLOR]. When it returns an empty path, this is reported as a
    // usage error rather than left to fail when the file is opened.
    MarksOption option = ReadMarksOption(marks[i].toStdString());
    if (option.path.empty())
      throw UsageError("--marks needs a file name, not " + CommandLine::Quoted(shown[i]).toStdString());
    content.marks.push_back(std::move(option));
  }
  // Choose compares the value with each region's HolidayRegionCode, so those codes are the only
  // accepted words. Without --holidays, content.holidays keeps its default.
  if (cli.IsSet("holidays"))
    content.holidays =
        cli.Choose<HolidayRegion>("holidays", {{HolidayRegionCode(HolidayRegion::Portugal), HolidayRegion::Portugal},
                                               {HolidayRegionCode(HolidayRegion::Brazil), HolidayRegion::Brazil}});
  content.weekNumbers = cli.IsSet("week-numbers");
  // The value is stored before it is checked; a throw discards the whole content, so nothing sees
  // an unknown code.
  if (cli.IsSet("lang")) {
    content.lang = cli.Value("lang").toStdString();
    if (!IsLocaleCode(content.lang))
      throw UsageError("--lang: no language is known as " + CommandLine::Quoted(cli.Value("lang")).toStdString() +
                       " (try en, es, fr, de, it or pt_BR)");
  }
  // Each --color is read in the order given. ReadColorChoice writes its own message into error,
  // and that message is thrown unchanged.
  for (const QString& text : cli.Values("color")) {
    std::string error;
    const std::optional<ColorChoice> choice = ReadColorChoice(text.toStdString(), error);
    if (!choice) throw UsageError(error);
    content.colors.push_back(*choice);
  }
  content.monochrome = cli.IsSet("monochrome");
  content.strictMarks = cli.IsSet("strict-marks");
  content.program = cli.Program().toStdString();
  return content;
}

SheetStart ReadSheetStart(const QString& text) {
  // Exactly YYYY-MM: the first of that month, as --today takes its dates.
  const std::optional<CalendarDay> day = ReadIsoDate(text.toStdString() + "-01");
  if (!day)
    throw UsageError("--from must be a month YYYY-MM (years 0001 to 9999), not " +
                     CommandLine::Quoted(text).toStdString());
  // The month goes through unsigned on its way to uint8_t; "2026-09" gives {2026, 9}.
  return {static_cast<int>(day->year()), static_cast<std::uint8_t>(static_cast<unsigned>(day->month()))};
}

void DeclareShapeOptions(CommandLine& cli) {
  cli.Option("from", "YYYY-MM",
             "the sheet's first month: twelve months from there, such\nas a school year from 2026-09 to 2027-08 "
             "(default:\nJanuary of --year)");
  cli.Option("columns", "1|2|3|4|6", "months side by side (default 4)");
  cli.Option("start-day", "sunday|monday", "the first column of each week (default sunday)");
}

// Only options that were given replace the SheetShape defaults of 4 columns and a Sunday start.
SheetShape ReadSheetShape(const CommandLine& cli) {
  SheetShape shape;
  if (cli.IsSet("from")) {
    if (cli.IsSet("year")) throw UsageError("--from and --year cannot both be given: --from names the year too");
    shape.from = ReadSheetStart(cli.Value("from"));
  }
  // Any other text throws, so "5" gives "--columns must be 1, 2, 3, 4 or 6, not '5'".
  if (cli.IsSet("columns"))
    shape.columns = cli.Choose<std::uint8_t>("columns", {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"6", 6}});
  if (cli.IsSet("start-day"))
    shape.startDay = cli.Choose<TStartDay>("start-day", {{"sunday", sdSunday}, {"monday", sdMonday}});
  return shape;
}
