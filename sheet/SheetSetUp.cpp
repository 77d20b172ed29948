/*
 * Builds a sheet in a fixed order: the starting design, each layout option that was given, the
 * paper look, monochrome, the user's colours, week numbers and names. Later steps overwrite
 * earlier ones, so this order decides which setting wins.
 */
#include "sheet/SheetSetUp.h"

#include "sheet/CalendarDesign.h"
#include "sheet/LocaleNames.h"
#include "sheet/PortugueseNames.h"
#include "sheet/SheetColors.h"
#include "sheet/SheetLook.h"

void UseContentNames(const SheetContent& content, const NameTables& into) {
  // An empty language, or one UseLocaleNames turns down, falls back to the Portuguese names.
  if (!content.lang.empty() && UseLocaleNames(content.lang, into)) return;
  UsePortugueseNames(into);
}

void SetUpSheet(TDRYearCal& calendar, const SheetContent& content, const SheetLayout& layout) {
  if (layout.design == SheetDesign::Window) LoadCalendarDesign(calendar);
  // The font is copied, changed and set back only when a family or size was given.
  if (layout.fontFamily || layout.fontPx) {
    TFont font = calendar.Font();
    if (layout.fontFamily) font.Name = *layout.fontFamily;
    if (layout.fontPx) font.Height = *layout.fontPx;
    calendar.SetFont(font);
  }
  if (layout.displayYear) calendar.SetDisplayYear(*layout.displayYear);
  if (layout.ctl3D) calendar.SetCtl3D(*layout.ctl3D);
  if (layout.monthMode) calendar.SetCurMonthMode(*layout.monthMode);
  if (layout.columns) calendar.SetNumColumns(*layout.columns);
  if (layout.lines) calendar.SetLines(*layout.lines);
  if (layout.border) calendar.SetBorder(*layout.border);
  if (layout.startDay) calendar.SetStartingDay(*layout.startDay);
  if (layout.firstMonth) calendar.SetFirstMonth(*layout.firstMonth);
  // The paper look reads the border chosen above; the user's colours come
  // after it, so a chosen background wins over the paper's white.
  if (layout.look == Look::Paper) UsePrintLook(calendar);
  // Monochrome runs before the user's colours, so a chosen colour replaces its black.
  if (content.monochrome) UseMonochrome(calendar);
  for (const ColorChoice& choice : content.colors) ApplyColor(calendar, choice);
  calendar.SetWeekNumbers(content.weekNumbers);
  UseContentNames(content, calendar.Tables().names);
}
