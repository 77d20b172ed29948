#pragma once
// Every sheet the programs draw is set up here, from the control's bare
// defaults: the main window's design (its font, colours, gaps and raised
// frame), what a tool's options change in its layout, the look for paper,
// the month and weekday names of the sheet's language, and the user's
// colours and week numbers. With the defaults it is the main window's
// calendar exactly. The year is left to the caller: it follows the clock or
// a year box. Marks are per year: see LoadSheetMarks.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Names.h"
#include "sheet/SheetContent.h"
#include "yearcal/YearCal.h"

// The design a sheet starts from: the main window's stored one, or the
// control's own defaults (1998, lowered frame), which the widget library
// promises its users.
enum class SheetDesign : std::uint8_t { Window, Control };

// The window's look, or one made for paper: white, with flat printable lines.
enum class Look : std::uint8_t { Window, Paper };

// What may differ from the design; each "none" keeps the design's value.
struct SheetLayout {
  SheetDesign design = SheetDesign::Window;
  std::optional<std::uint8_t> columns;  // 1, 2, 3, 4 or 6
  std::optional<TStartDay> startDay;
  std::optional<std::uint8_t> firstMonth;  // [1, 12]
  std::optional<TDRBorder> border;
  std::optional<bool> lines;
  std::optional<bool> ctl3D;
  std::optional<bool> displayYear;
  std::optional<TMonthMode> monthMode;
  std::optional<std::string> fontFamily;
  std::optional<int> fontPx;  // px
  Look look = Look::Window;
};

// Sets the calendar up as the layout and content say, and writes the
// content's names into the name tables its paint reads: the process-wide
// ones unless it has its own.
void SetUpSheet(TDRYearCal& calendar, const SheetContent& content = {}, const SheetLayout& layout = {});

// Writes the names of the content's language into the name tables, or the
// window's Portuguese names for none (the options refuse a language Qt does
// not know before this). SetUpSheet does this; a check of the letters
// before any sheet exists calls it alone, for the process-wide tables.
void UseContentNames(const SheetContent& content, const NameTables& into = {});
