#pragma once
// Draws the year calendar as the options say and encodes it as the file
// they name: a PNG at the chosen pixel density, or one landscape PDF page
// with the sheet centred, scaled to fit, its text kept as text. The program's
// own light colours are used whatever the desktop theme.

#include <QByteArray>
#include <QImage>

#include "tools/render/RenderOptions.h"

class TDRYearCal;

// Sets the calendar up as the main window does, then as the options say.
// The year is left alone: it depends on the clock.
void ApplyOptions(TDRYearCal& calendar, const RenderOptions& options);

// The sheet as an image of scale x its size, its device pixel ratio the
// scale. Throws EConvertError for a year that cannot be drawn.
QImage RenderImage(const RenderOptions& options);

// The bytes of the file the options name. Throws as RenderImage does.
QByteArray RenderFile(const RenderOptions& options);
