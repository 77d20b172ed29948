#include "widget/SheetFit.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// ToQFont draws a font of no height at 1 px.
int DesignPx(const TFont& design) noexcept { return std::max(design.Height, 1); }

}  // namespace

GapScale GapsAt(int px, int designPx) noexcept {
  if (px < 1 || designPx < 1) return {};
  const int common = std::gcd(px, designPx);  // [1, min(px, designPx)]
  return {px / common, designPx / common};
}

Geometry SheetAt(const TDRYearCal& cal, TCanvas& measure, const TFont& design, int px) {
  TFont font = design;
  font.Height = px;
  return cal.LayoutFor(measure, font, GapsAt(px, DesignPx(design)));
}

TRect Centred(int width, int height, int sheetWidth, int sheetHeight) noexcept {
  // Halving the spare pixels truncates: an odd one goes right and down.
  const std::int64_t left = std::max<std::int64_t>((std::int64_t{width} - sheetWidth) / 2, 0);
  const std::int64_t top = std::max<std::int64_t>((std::int64_t{height} - sheetHeight) / 2, 0);
  return {ToPixel(left), ToPixel(top), ToPixel(left + sheetWidth), ToPixel(top + sheetHeight)};
}

SheetFit FitSheet(const TDRYearCal& cal, TCanvas& measure, const TFont& design, int width, int height, int leastPx) {
  const int designPx = DesignPx(design);
  const auto fits = [&](int px) {
    const Geometry g = SheetAt(cal, measure, design, px);
    return g.Width() <= width && g.Height() <= height;
  };
  // The sheet grows with its font, so the sizes that fit run from the
  // least up to one largest: found by halving [least, most]. No font is
  // taller than the space, so none above its height is tried.
  int least = std::clamp(leastPx, 1, std::max(kLargestFontPx, designPx));
  int most = std::clamp(height, least, std::max(kLargestFontPx, designPx));
  while (least < most) {
    const int middle = least + (most - least + 1) / 2;  // rounded up, so the range always shrinks
    if (fits(middle)) least = middle;
    else most = middle - 1;
  }
  SheetFit fit;
  fit.font = design;
  fit.font.Height = least;
  fit.gaps = GapsAt(least, designPx);
  const Geometry g = cal.LayoutFor(measure, fit.font, fit.gaps);
  fit.bounds = Centred(width, height, ToPixel(g.Width()), ToPixel(g.Height()));
  return fit;
}
