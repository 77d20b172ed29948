/*
 * Builds the pick tool's command line and reads a parsed one into PickOptions. --help lists its
 * own --year first, then the shape options, then the sheet options.
 */
#include "tools/pick/PickOptions.h"

#include "tools/common/SheetOptions.h"

CommandLine PickCommandLine() {
  CommandLine cli("anoteca-pick",
                  "Shows one year calendar with all four of its events bound. Press, click,\n"
                  "double-click or right-click a day: every event is printed on its own line\n"
                  "as soon as it happens, and the line under the calendar names the last one.\n"
                  "\n"
                  "  OnMouseDown left 30 30 2001-01-01   button, point in the calendar, date\n"
                  "  OnClick 2001-01-01                  followed by the day's marks, if any\n"
                  "  OnDblClick 2001-01-01               a second press on the same day\n"
                  "  OnMouseUp left 30 30 2001-01-01     the button let go: where, and on which day");
  cli.Option("year", "N",
             "the year shown (default: this year; below 100 means\n"
             "19xx); 1 to 9999 can be drawn, and past 65535 the calendar\n"
             "shows the days of the year's low 16 bits (70000: 4464's)");
  DeclareShapeOptions(cli);
  DeclareSheetOptions(cli);
  cli.Epilogue("Exit status: 0 when the window is closed, 1 without a display or\nwith a marks file that cannot be read, 2 for a bad command line.");
  return cli;
}

PickOptions ReadPickOptions(const CommandLine& cli) {
  PickOptions options;
  // Any int32 is accepted here; what a year past 9999 shows is left to the calendar, as the help
  // describes.
  if (cli.IsSet("year")) options.year = static_cast<std::int32_t>(cli.Int("year", INT32_MIN, INT32_MAX));
  const SheetShape shape = ReadSheetShape(cli);
  // --from sets both the year and the first month. ReadSheetShape has already refused --from
  // together with --year, so nothing is overridden silently.
  if (shape.from) {
    options.year = shape.from->year;
    options.firstMonth = shape.from->month;
  }
  options.startingDay = shape.startDay;
  options.columns = shape.columns;
  // Content is read after the shape, so when both are wrong the shape's error is the one reported.
  options.content = ReadSheetContent(cli);
  return options;
}
