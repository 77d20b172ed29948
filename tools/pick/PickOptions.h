#pragma once
// The pick demo's command line: --year N, --start-day sunday|monday,
// --columns 1|2|3|4|6 and --help. Each option also takes the form
// --name=value.

#include <cstdint>
#include <optional>
#include <string>

#include "yearcal/YearCal.h"

struct PickOptions {
  std::optional<std::int32_t> year;  // none: the current year
  TStartDay startingDay = sdSunday;
  std::uint8_t columns = 4;
  bool help = false;
};

// Reads argv[1..argc-1]. On a bad or unknown argument returns false and
// leaves one line in `error` that names it.
bool ParsePickOptions(int argc, const char* const* argv, PickOptions& options, std::string& error);

// The text --help prints.
std::string PickUsage();
