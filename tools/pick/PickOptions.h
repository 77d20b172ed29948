#pragma once
// The pick demo's command line: --year N, --start-day sunday|monday,
// --columns 1|2|3|4|6, --help and --version.

#include <cstdint>
#include <optional>

#include "sheet/SheetContent.h"
#include "tools/common/CommandLine.h"
#include "yearcal/YearCal.h"

struct PickOptions {
  std::optional<std::int32_t> year;  // none: the current year
  std::uint8_t firstMonth = 1;       // the sheet's first month, [1, 12]
  TStartDay startingDay = sdSunday;
  std::uint8_t columns = 4;
  SheetContent content;  // marks, holidays, week numbers, language, colours
};

// anoteca-pick's options, declared for --help and reading.
CommandLine PickCommandLine();

// The options a parsed command line gives. Throws UsageError.
PickOptions ReadPickOptions(const CommandLine& cli);
