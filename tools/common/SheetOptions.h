#pragma once
// The options that change what the sheet shows, declared and read alike by
// anoteca-render and anoteca-pick: --marks, --strict-marks, --holidays,
// --week-numbers, --lang, --color and --monochrome.

#include <cstdint>
#include <optional>

#include "sheet/SheetContent.h"
#include "tools/common/CommandLine.h"
#include "yearcal/YearCal.h"

void DeclareSheetOptions(CommandLine& cli);

// The content a parsed command line asks for. Throws UsageError.
SheetContent ReadSheetContent(const CommandLine& cli);

// "YYYY-MM" (years 0001 to 9999) as a year and the month a sheet starts
// with, for --from. Throws UsageError naming the option.
struct SheetStart {
  std::int32_t year = 0;
  std::uint8_t month = 1;
};
SheetStart ReadSheetStart(const QString& text);

// The sheet's shape, declared and read alike by both tools: --from,
// --columns and --start-day. Each tool declares its own --year (the exporter
// takes a range of them), before these.
struct SheetShape {
  std::optional<SheetStart> from;  // --from: the year shown and its first month
  std::uint8_t columns = 4;        // 1, 2, 3, 4 or 6
  TStartDay startDay = sdSunday;
};
void DeclareShapeOptions(CommandLine& cli);
// Throws UsageError, also for --from given with --year.
SheetShape ReadSheetShape(const CommandLine& cli);
