#pragma once
// The ratio a sheet's gaps are drawn at when the sheet is drawn in a font
// larger or smaller than the one its gaps were chosen for (a widget filling
// its space), so that the sheet keeps its proportions as it grows. The
// default, 1/1, draws every gap as set, pixel for pixel.

#include <algorithm>
#include <cstdint>

struct GapScale {
  std::int32_t numerator = 1;    // [1, int32 max]
  std::int32_t denominator = 1;  // [1, int32 max]

  bool Valid() const noexcept { return numerator >= 1 && denominator >= 1; }

  // `gap` (px, [0, 255]) at this ratio, rounded half up to a whole pixel
  // and held at `least`, the least value the gap's setter takes: a sheet
  // drawn small keeps the one-pixel and two-pixel gaps its lines rely on.
  std::int64_t Of(std::int64_t gap, std::int64_t least) const noexcept {
    // At most 255 * (2^31 - 1): far inside 64 bits.
    const std::int64_t scaled = (gap * numerator + denominator / 2) / denominator;
    return std::max(scaled, least);
  }

  friend bool operator==(const GapScale&, const GapScale&) = default;
};
