/*
 * Turns command-line colour choices into calendar settings. One table pairs each role name with
 * its role. ReadColorChoice splits ROLE=COLOR at the first equals sign and looks the role up in
 * that table, and ReadColor parses the colour through QColor. ApplyColor then routes a choice to
 * the calendar setter for its role. ColorRoleList prints the same table for error messages, so
 * names and roles are kept in one place.
 */
#include "sheet/SheetColors.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <utility>

#include "yearcal/YearCal.h"

namespace {

// The order here is the order in which ColorRoleList lists the names.
constexpr std::array<std::pair<std::string_view, ColorRole>, 10> kRoles{{
    {"month", ColorRole::Month},
    {"current-month", ColorRole::CurrentMonth},
    {"saturday", ColorRole::Saturday},
    {"sunday", ColorRole::Sunday},
    {"week", ColorRole::Week},
    {"today", ColorRole::Today},
    {"line", ColorRole::Line},
    {"background", ColorRole::Background},
    {"text", ColorRole::Text},
    {"mark", ColorRole::Mark},
}};

}  // namespace

std::string ColorRoleList() {
  std::string list;
  for (const auto& [name, role] : kRoles) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

std::optional<TColor> ReadColor(std::string_view text) {
  // Qt would also take "transparent" and "#aarrggbb"; a printed colour is opaque.
  const QColor color = QColor::fromString(QAnyStringView(text.data(), static_cast<qsizetype>(text.size())));
  // isValid fails for text QColor cannot read, and the alpha test drops every colour that is not
  // fully opaque.
  if (!color.isValid() || color.alpha() != 255) return std::nullopt;
  // TColor keeps red in the low byte.
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

std::optional<ColorChoice> ReadColorChoice(std::string_view text, std::string& error) {
  // With no '=', substr(0, npos) keeps the whole text as the role name, so the lookup still runs.
  // The npos test below then refuses it even when the text is a bare role name such as "month".
  const std::size_t equals = text.find('=');
  const std::string_view roleName = text.substr(0, equals);
  const auto role = std::find_if(kRoles.begin(), kRoles.end(), [&](const auto& r) { return r.first == roleName; });
  if (equals == std::string_view::npos || role == kRoles.end()) {
    error = "--color must be ROLE=COLOR with ROLE one of " + ColorRoleList() + ", not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  // Everything after the first '=' is colour text, any further '=' included.
  const std::string_view colorText = text.substr(equals + 1);
  const std::optional<TColor> color = ReadColor(colorText);
  if (!color) {
    error = "--color " + std::string(roleName) + ": \"" + std::string(colorText) +
            "\" is not a colour (write #rrggbb or a name such as darkred)";
    return std::nullopt;
  }
  return ColorChoice{role->second, *color};
}

void ApplyColor(TDRYearCal& calendar, const ColorChoice& choice) {
  switch (choice.role) {
    case ColorRole::Month: calendar.SetMonthColor(choice.color); break;
    case ColorRole::CurrentMonth: calendar.SetCurMonthColor(choice.color); break;
    case ColorRole::Saturday: calendar.SetSaturdayColor(choice.color); break;
    case ColorRole::Sunday: calendar.SetSundayColor(choice.color); break;
    case ColorRole::Week: calendar.SetWeekColor(choice.color); break;
    case ColorRole::Today: calendar.SetCurDayColor(choice.color); break;
    case ColorRole::Line: calendar.SetLineColor(choice.color); break;
    case ColorRole::Background: calendar.SetColor(choice.color); break;
    // The text colour lives in the control's font, so the font is copied, recoloured and set back
    // whole.
    case ColorRole::Text: {
      TFont font = calendar.Font();
      font.Color = choice.color;
      calendar.SetFont(font);
      break;
    }
    // The mark colour is taken from the choices by LoadSheetMarks, not stored on the calendar.
    case ColorRole::Mark: break;
  }
}
