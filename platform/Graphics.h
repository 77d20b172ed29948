#pragma once
// Colours, fonts, pens, brushes and the small geometric value types that the
// canvas and the controls share. No Qt here.

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

// A colour: with the highest bit clear, red in the lowest byte, then green,
// then blue; with the highest bit set, the low byte indexes a system colour.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

// The plain 0xRRGGBB that a colour shows as. System colours come from one
// fixed table, a classic light desktop look, so the program looks the same
// and stays legible whatever the desktop theme; unknown indices give black.
std::uint32_t ColorToRGB(TColor color) noexcept;

// A readable name for tests and messages: "clRed", "clBtnFace", "0x123456".
std::string ColorName(TColor color);

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle flags; 0 is plain

struct TFont {
  std::string Name = "MS Sans Serif";  // missing families resolve to a look-alike
  int Height = 11;                     // character height, px
  TColor Color = clWindowText;
  TFontStyles Style = 0;

  friend bool operator==(const TFont&, const TFont&) = default;
};

enum TPenMode : std::uint8_t { pmCopy, pmXor };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;  // px
  TPenMode Mode = pmCopy;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;

  // Choosing a colour makes a clear brush solid.
  void SetColor(TColor color) {
    Color = color;
    Style = bsSolid;
  }
};

struct TPoint {
  int X = 0;
  int Y = 0;
  friend auto operator<=>(const TPoint&, const TPoint&) = default;
};

// Covers Left <= x < Right, Top <= y < Bottom.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

std::ostream& operator<<(std::ostream& out, const TPoint& p);
std::ostream& operator<<(std::ostream& out, const TRect& r);
