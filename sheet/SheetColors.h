#pragma once
// Colours a user chooses for the sheet on the command line: ROLE=COLOR, the
// role naming one of the calendar's colours (or the marks' default), the
// colour written as "#rrggbb", "#rgb" or a web colour name ("darkred").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Graphics.h"

class TDRYearCal;

enum class ColorRole : std::uint8_t {
  Month,         // month names (MonthColor)
  CurrentMonth,  // today's month (CurMonthColor)
  Saturday,      // SaturdayColor
  Sunday,        // SundayColor, holidays too
  Week,          // weekday initials and week numbers (WeekColor)
  Today,         // today's number (CurDayColor)
  Line,          // flat lines between the months (LineColor)
  Background,    // the sheet's background
  Text,          // the other day numbers (the control's font colour)
  Mark,          // the cells of marked days, where a marks file names no colour
};

struct ColorChoice {
  ColorRole role = ColorRole::Text;
  TColor color = clBlack;
  friend bool operator==(const ColorChoice&, const ColorChoice&) = default;
};

// The roles as the command line names them: "month, current-month, …".
std::string ColorRoleList();

// A colour as text, or none.
std::optional<TColor> ReadColor(std::string_view text);

// "ROLE=COLOR", or none with one line in `error` saying why.
std::optional<ColorChoice> ReadColorChoice(std::string_view text, std::string& error);

// Gives the calendar the colour of the choice's role; the Mark role is not
// the calendar's and changes nothing.
void ApplyColor(TDRYearCal& calendar, const ColorChoice& choice);
