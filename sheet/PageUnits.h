#pragma once
// A page measured in 96-dpi pixels, the sheet image's own, so text measures
// the same on paper as in the window: a PDF written at that resolution has a
// scale of 1, a printer's page is drawn scaled to its own resolution.

#include <QPaintDevice>

inline constexpr int kPageDpi = 96;

inline double PageScale(const QPaintDevice& page) { return page.logicalDpiX() / double{kPageDpi}; }
inline double PageWidth(const QPaintDevice& page) { return page.width() / PageScale(page); }
inline double PageHeight(const QPaintDevice& page) { return page.height() / PageScale(page); }
