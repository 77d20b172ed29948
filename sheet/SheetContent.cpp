/*
 * Turns the user's sheet choices into what drawing needs. It splits a --marks argument into file
 * and colour, and checks that the font can draw the names a --lang choice wrote. It also reads the
 * marks files with their colours, through a warning sink that prints each distinct line once.
 */
#include "sheet/SheetContent.h"

#include <QLocale>
#include <QString>
#include <cstdio>
#include <memory>
#include <set>

#include "platform/Fonts.h"
#include "platform/Names.h"
#include "platform/TerminalText.h"
#include "sheet/SheetLook.h"
#include "marks/ZoneNames.h"

MarksOption ReadMarksOption(std::string_view text) {
  // The last colon is used, so a path with colons keeps them, and colon > 0 keeps ":red" from
  // giving an empty path. For example, "a:b:red" gives the path "a:b" and red, while "a:b" stays
  // one path because "b" reads as no colour.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && colon > 0) {
    if (const std::optional<TColor> color = ReadColor(text.substr(colon + 1)))
      return {std::string(text.substr(0, colon)), color};
  }
  return {std::string(text), std::nullopt};
}

namespace {

// The Debian package with fonts for a script: Noto's CJK set for Chinese,
// Japanese and Korean, its core set for most of the others.
const char* FontPackageFor(QLocale::Script script) {
  switch (script) {
    case QLocale::HanScript:
    case QLocale::SimplifiedHanScript:
    case QLocale::TraditionalHanScript:
    case QLocale::JapaneseScript:
    case QLocale::KoreanScript:
    case QLocale::HangulScript: return "fonts-noto-cjk";
    default: return "fonts-noto-core";
  }
}

}  // namespace

std::string MissingLettersAdvice(const SheetContent& content, const TFont& font) {
  // An empty lang leaves the fixed Portuguese names, which are not checked.
  if (content.lang.empty()) return "";
  QString names;
  // All twelve month names and seven weekday names, indexed from 1, go into one string so that a
  // single font check covers them.
  for (std::size_t m = 1; m <= 12; ++m) names += QString::fromStdString(MonthNames[m]) + u' ';
  for (std::size_t d = 1; d <= 7; ++d) names += QString::fromStdString(WeekdayNames[d]) + u' ';
  if (DrawsEveryCharacter(ToQFont(font), names)) return "";
  const QLocale::Script script = QLocale(QString::fromStdString(content.lang)).script();
  return "no installed font has the " + QLocale::scriptToString(script).toStdString() + " letters of the names --lang " +
         content.lang + " writes, so they would be drawn as boxes: install a font with them, such as the package " +
         FontPackageFor(script);
}

SheetMarks LoadSheetMarks(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear) {
  std::optional<TColor> chosen;
  // Each Mark choice overwrites the last, so the latest one wins.
  for (const ColorChoice& choice : content.colors)
    if (choice.role == ColorRole::Mark) chosen = choice.color;
  std::vector<MarksFileChoice> files;
  for (std::size_t i = 0; i < content.marks.size(); ++i) {
    const MarksOption& option = content.marks[i];
    // Each file takes its own colour first, then the Mark choice. For example, the third file (i =
    // 2) with neither gets DefaultMarkColor(2, monochrome).
    files.push_back({option.path, option.color.value_or(chosen.value_or(DefaultMarkColor(i, content.monochrome)))});
  }
  MarksReading reading;
  reading.strict = content.strictMarks;
  reading.zoneAlias = IanaNameOfWindowsZone;
  // A PDF of several years reads a file again for each sheet: a warning is
  // said once, not once a page.
  reading.warn = [program = content.program, said = std::make_shared<std::set<std::string>>()](const std::string& line) {
    if (!said->insert(line).second) return;
    std::fprintf(stderr, "%s: %s\n", program.c_str(), TerminalText(line).c_str());
  };
  return SheetMarks(files, content.holidays, firstYear, lastYear, {}, reading);
}
