#pragma once
// The options that change what the sheet shows, declared and read alike by
// anoteca-render and anoteca-pick: --marks, --strict-marks, --holidays,
// --week-numbers, --lang, --color and --monochrome.

#include <cstdint>

#include "tools/common/CommandLine.h"
#include "tools/sheet/SheetContent.h"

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
