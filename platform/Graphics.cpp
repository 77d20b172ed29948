/*
 * Turns TColor values into plain 0xRRGGBB or readable names, and prints points and rectangles. Two
 * fixed tables are searched in order, one of system colours with their RGB and one of named
 * colours. ColorName tries the system table first, then the named one, and falls back to
 * hexadecimal.
 */
#include "platform/Graphics.h"

#include <array>
#include <cstdio>

namespace {

// A classic light desktop, indexed by system colour number.
struct SystemColor {
  TColor color;
  std::uint32_t rgb;
  const char* name;
};

constexpr std::array<SystemColor, 6> kSystemColors = {{
    {clWindow, 0xFFFFFF, "clWindow"},
    {clWindowFrame, 0x000000, "clWindowFrame"},
    {clWindowText, 0x000000, "clWindowText"},
    {clBtnFace, 0xD4D0C8, "clBtnFace"},
    {clBtnShadow, 0x808080, "clBtnShadow"},
    {clBtnHighlight, 0xFFFFFF, "clBtnHighlight"},
}};

struct NamedColor {
  TColor color;
  const char* name;
};

constexpr std::array<NamedColor, 9> kNamedColors = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clNavy, "clNavy"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clBlue, "clBlue"},
    {clWhite, "clWhite"},
}};

}  // namespace

std::uint32_t ColorToRGB(TColor color) noexcept {
  if (color & clSystemColor) {
    for (const auto& entry : kSystemColors)
      if (entry.color == color) return entry.rgb;
    // A system colour missing from the table shows as black.
    return 0x000000;
  }
  // Stored as 0x00BBGGRR; shown as 0xRRGGBB.
  const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

std::string ColorName(TColor color) {
  for (const auto& entry : kSystemColors)
    if (entry.color == color) return entry.name;
  for (const auto& entry : kNamedColors)
    if (entry.color == color) return entry.name;
  char text[16];
  // Eight digits keep the high bit visible, so clSystemColor | 3 prints as "0x80000003".
  std::snprintf(text, sizeof text, "0x%08X", color);
  return text;
}

std::ostream& operator<<(std::ostream& out, const TPoint& p) {
  return out << '(' << p.X << ", " << p.Y << ')';
}

std::ostream& operator<<(std::ostream& out, const TRect& r) {
  return out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}
