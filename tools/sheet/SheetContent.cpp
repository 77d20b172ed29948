/*
 * Turns the sheet options into calendar state: names, look, week numbers, and the marks files each
 * read with its cell colour.
 */
#include "tools/sheet/SheetContent.h"

#include <cstdio>

#include "app/LocaleNames.h"
#include "app/PortugueseNames.h"
#include "tools/common/TerminalText.h"
#include "tools/sheet/SheetLook.h"
#include "tools/sheet/ZoneNames.h"
#include "yearcal/YearCal.h"

// The part after the last colon is a colour only if ReadColor reads it; otherwise, or with the
// colon first, all of the text is the path.
MarksOption ReadMarksOption(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && colon > 0) {
    if (const std::optional<TColor> color = ReadColor(text.substr(colon + 1)))
      return {std::string(text.substr(0, colon)), color};
  }
  return {std::string(text), std::nullopt};
}

bool UseContentNames(const SheetContent& content) {
  // False only when a language was asked for and could not be used; the Portuguese names are then
  // in place.
  if (!content.lang.empty() && UseLocaleNames(content.lang)) return true;
  UsePortugueseNames();
  return content.lang.empty();
}

void ApplyContent(TDRYearCal& calendar, const SheetContent& content) {
  // Monochrome first, so the colour choices after it override it.
  if (content.monochrome) UseMonochrome(calendar);
  for (const ColorChoice& choice : content.colors) ApplyColor(calendar, choice);
  calendar.SetWeekNumbers(content.weekNumbers);
}

SheetMarks LoadSheetMarks(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear) {
  std::optional<TColor> chosen;
  for (const ColorChoice& choice : content.colors)
    if (choice.role == ColorRole::Mark) chosen = choice.color;
  std::vector<MarksFileChoice> files;
  for (std::size_t i = 0; i < content.marks.size(); ++i) {
    const MarksOption& option = content.marks[i];
    // A file's own colour wins, then the last Mark choice, then a default by the file's position.
    files.push_back({option.path, option.color.value_or(chosen.value_or(DefaultMarkColor(i, content.monochrome)))});
  }
  MarksReading reading;
  reading.strict = content.strictMarks;
  reading.zoneAlias = IanaNameOfWindowsZone;
  reading.warn = [program = content.program](const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), TerminalText(line).c_str());
  };
  return SheetMarks(files, content.holidays, firstYear, lastYear, {}, reading);
}
