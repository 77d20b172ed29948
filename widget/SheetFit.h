#pragma once
// How the widget's sheet fills the space it is given: the largest font
// whose sheet fits, the gaps grown or shrunk with the font so the sheet
// keeps its proportions, and the sheet centred. The sizes come from the
// control's own layout measured on a canvas, so what is chosen here is
// what the control then paints, and picks from.

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "yearcal/GapScale.h"
#include "yearcal/Geometry.h"
#include "yearcal/YearCal.h"

// The smallest font the sheet is drawn in, px. At 8 px the sheet's font
// (DejaVu Sans Condensed, or a look-alike of its digit cell) draws its
// digits as 5 x 7-pixel glyphs, the dot-matrix size in which every digit
// still has a shape of its own; at 7 px they shrink to 4 x 5 and 3, 8 and
// 9 run together. A design font smaller still is kept as it is.
inline constexpr int kLeastLegibleFontPx = 8;
// The largest, px: a sheet of 12 months in it is tens of thousands of
// pixels high, more than any screen, and the search for a size stays short.
inline constexpr int kLargestFontPx = 1024;

struct SheetFit {
  TFont font;     // the design font at the size chosen
  GapScale gaps;  // the design's gaps at that size
  TRect bounds;   // px, the sheet in the space
};

// The ratio of the gaps of a sheet drawn at `px` whose design font is
// `designPx`, in lowest terms, so that the design's own size is 1/1.
GapScale GapsAt(int px, int designPx) noexcept;

// The layout of the sheet in `design` at `px`, with the gaps in
// proportion, as `cal` lays it out.
Geometry SheetAt(const TDRYearCal& cal, TCanvas& measure, const TFont& design, int px);

// A sheet of sheetWidth x sheetHeight centred in a space of width x height;
// along a side the space is too short for, at its start, so that the first
// months stay in view.
TRect Centred(int width, int height, int sheetWidth, int sheetHeight) noexcept;

// The largest sheet that fits width x height, drawn at `leastPx` at the
// least (that sheet then overflows the space).
SheetFit FitSheet(const TDRYearCal& cal, TCanvas& measure, const TFont& design, int width, int height, int leastPx);
