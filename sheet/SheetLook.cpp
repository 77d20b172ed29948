#include "sheet/SheetLook.h"

#include <array>

#include "yearcal/YearCal.h"

void UsePrintLook(TDRYearCal& calendar) {
  calendar.SetColor(clWhite);
  calendar.SetCtl3D(false);
  // A 3-D edge is white and grey on grey; on paper it is one printed line.
  if (calendar.Border() != boNone) calendar.SetBorder(boSingle);
}

void UseMonochrome(TDRYearCal& calendar) {
  calendar.SetColor(clWhite);
  for (const auto set : {&TDRYearCal::SetMonthColor, &TDRYearCal::SetSaturdayColor,
                         &TDRYearCal::SetSundayColor, &TDRYearCal::SetWeekColor, &TDRYearCal::SetCurDayColor,
                         &TDRYearCal::SetLineColor})
    (calendar.*set)(clBlack);
  // A black month cell would hide its numbers: a light grey one then.
  calendar.SetCurMonthColor(calendar.CurMonthMode() == mmBackground ? 0xE0E0E0 : clBlack);
  TFont font = calendar.Font();
  font.Color = clBlack;
  calendar.SetFont(font);
  calendar.SetWeekendStyle(fsBold);
}

TColor DefaultMarkColor(std::size_t index, bool monochrome) noexcept {
  // Blue-green-red order, as TColor keeps them: yellow, green, blue, pink.
  constexpr std::array<TColor, 4> kTints = {0x99EEFF, 0xBBEEBB, 0xFFDDAA, 0xDDCCFF};
  constexpr TColor kGrey = 0xD0D0D0;
  return monochrome ? kGrey : kTints[index % kTints.size()];
}
