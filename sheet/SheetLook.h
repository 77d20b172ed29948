#pragma once
// Looks of the sheet beyond the window's: one made for paper and one for
// black-and-white printers, and the colours of marked days.

#include <cstddef>

#include "platform/Graphics.h"

class TDRYearCal;

// White background and flat single lines in the line colour, framed once:
// raised 3-D edges are white and grey on grey, and vanish on white paper.
void UsePrintLook(TDRYearCal& calendar);

// Everything black on white; Sundays, Saturdays and holidays told apart by
// bold numbers, which any printer keeps.
void UseMonochrome(TDRYearCal& calendar);

// The cell colour of the marks file at `index` (0 for the first) when the
// command line gives it none: light tints that keep every text colour of the
// sheet readable, in turn, or one grey in monochrome.
TColor DefaultMarkColor(std::size_t index, bool monochrome) noexcept;
