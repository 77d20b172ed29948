#pragma once
// The main window's design. Programs set a sheet up through SetUpSheet,
// which starts from this; tests and fuzz targets take it as it is.

#include "platform/Graphics.h"
#include "yearcal/YearCal.h"

// The window font as designed: 11 px "MS Sans Serif", resolved to a
// look-alike with the same digit cell where it is missing.
TFont DesignFont(TColor color);

// The calendar's stored property values, in their stored order (its
// position and size aside): the font, colours, year 2001, gaps, lines,
// raised border and weeks from Sunday.
void LoadCalendarDesign(TDRYearCal& calendar);
