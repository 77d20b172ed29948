#pragma once
// The largest picture the program draws into: an export's image and the
// window's own picture alike. Past it a scale factor or a font size would
// have the program ask for gigabytes before drawing a pixel.

#include <cstdint>

// 256 MiB at four bytes a pixel.
inline constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;
// QPainter's raster engine keeps to 16-bit device coordinates.
inline constexpr std::int64_t kMaxPictureSide = 32767;  // device px

constexpr bool PictureFits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}
