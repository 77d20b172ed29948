#pragma once
// What the user adds to the window's sheet, from the tools' command line or
// the planner's choices: marks, holidays, week numbers, the language of the
// names and the colours. Nothing is added by default. SetUpSheet
// (SheetSetUp.h) gives a calendar all of it but the marks, which are per
// year (LoadSheetMarks).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marks/Holidays.h"
#include "platform/Graphics.h"
#include "sheet/SheetColors.h"
#include "sheet/SheetMarks.h"

// The most --marks files one sheet takes.
inline constexpr std::size_t kMaxMarksFiles = 16;

struct MarksOption {
  std::string path;
  std::optional<TColor> color;  // none: the default mark colour
  friend bool operator==(const MarksOption&, const MarksOption&) = default;
};

struct SheetContent {
  std::vector<MarksOption> marks;         // in the order given
  std::optional<HolidayRegion> holidays;  // none: no holidays
  bool weekNumbers = false;
  std::string lang;                       // locale code; empty: the window's Portuguese names
  std::vector<ColorChoice> colors;        // in the order given, a later one winning
  bool monochrome = false;
  bool strictMarks = false;  // a marks file's first warning is its error
  std::string program;       // names the tool before each warning it prints
};

// "FILE" or "FILE:COLOR": the text after the last colon is a colour when it
// reads as one, and otherwise part of the file's name.
MarksOption ReadMarksOption(std::string_view text);

// Empty when `font` (with the system's fallback fonts) draws every letter of
// the month and weekday names the content's language writes into the name
// tables; otherwise one sentence saying which letters are missing and which
// package has them. Call after UseContentNames (SheetSetUp.h).
std::string MissingLettersAdvice(const SheetContent& content, const TFont& font);

// Reads the content's marks files for the years shown, each with its colour:
// its own, else the --color mark choice, else the default of its place.
// Each warning is one line on stderr ("PROGRAM: FILE: ...", made safe for a
// terminal); read strictly, it is thrown instead. Throws MarksError.
SheetMarks LoadSheetMarks(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear);
