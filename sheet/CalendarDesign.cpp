/*
 * Sets a year calendar to one fixed look. DesignFont fixes the face, an 11 px height and plain
 * style, leaving only the colour open. LoadCalendarDesign applies that font, then the fixed
 * colours, gaps, lines, border and first weekday.
 */
#include "sheet/CalendarDesign.h"

TFont DesignFont(TColor color) {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = 11;
  font.Color = color;
  font.Style = 0;
  return font;
}

void LoadCalendarDesign(TDRYearCal& calendar) {
  calendar.SetFont(DesignFont(clBlack));
  calendar.SetDisplayYear(false);
  calendar.SetCtl3D(true);
  calendar.SetMonthColor(clNavy);
  calendar.SetCurMonthColor(clBlue);
  calendar.SetCurMonthMode(mmForeground);
  calendar.SetSaturdayColor(clRed);  // the control's own default is black
  calendar.SetSundayColor(clRed);
  calendar.SetWeekColor(clMaroon);
  calendar.SetCurDayColor(clBlue);
  calendar.SetLineColor(clBlack);
  calendar.SetYear(2001);
  calendar.SetVertDayGap(0);
  calendar.SetHorzDayGap(8);
  calendar.SetVertMonthGap(8);
  calendar.SetHorzMonthGap(10);
  calendar.SetLines(true);
  calendar.SetBorder(boRaised);  // the control's own default is lowered
  calendar.SetStartingDay(sdSunday);
}
