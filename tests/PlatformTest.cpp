// The Qt-free platform pieces the calendar draws with: whole characters of
// UTF-8 names, colours and the 3-D frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "tests/support/PixelReplay.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// ---- First character ------------------------------------------------------

TEST(FirstCharacter, IsOneWholeCharacter) {
  struct Case {
    std::string text, first;
  };
  const Case cases[] = {
      {"Março", "M"},
      {"Sab", "S"},
      {"\xC3\x89tica", "\xC3\x89"},                  // "Ética", É precomposed: two bytes
      {"E\xCC\x81tica", "E\xCC\x81"},                // E + combining acute stays with its letter
      {"c\xCC\xA7\xCC\x81x", "c\xCC\xA7\xCC\x81"},   // several marks
      {"\xF0\x9F\x93\x85!", "\xF0\x9F\x93\x85"},     // four-byte character
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},              // the whole text is one character
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCharacter(c.text), c.first) << c.text;
}

TEST(FirstCharacter, AMalformedByteIsACharacterOfItsOwn) {
  struct Case {
    std::string text, first;
  };
  const Case cases[] = {
      {"\xFF" "abc", "\xFF"},
      {"\xC3", "\xC3"},              // lead byte at the end of the text
      {"\xC3" "A", "\xC3"},          // lead byte without its continuation
      {"\x80\x80", "\x80"},          // stray continuation bytes
      {"\xE2\x82", "\xE2"},          // cut-off three-byte sequence
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCharacter(c.text), c.first);
}

// ---- Colours ----------------------------------------------------------------

TEST(Colors, NamedColoursKeepRedInTheLowestByte) {
  const std::pair<TColor, std::uint32_t> cases[] = {
      {clBlack, 0x000000}, {clMaroon, 0x800000}, {clNavy, 0x000080},
      {clRed, 0xFF0000},   {clBlue, 0x0000FF},   {0x00563412, 0x123456},
  };
  for (const auto& [color, rgb] : cases) EXPECT_EQ(ColorToRGB(color), rgb) << ColorName(color);
}

TEST(Colors, SystemColoursAreIndicesWithTheHighBitSet) {
  const std::pair<TColor, std::uint32_t> cases[] = {
      {clWindow, 5}, {clWindowFrame, 6}, {clWindowText, 8}, {clBtnFace, 15}, {clBtnShadow, 16}, {clBtnHighlight, 20},
  };
  for (const auto& [color, index] : cases) EXPECT_EQ(color, 0x80000000u | index) << ColorName(color);
  EXPECT_EQ(ColorToRGB(clSystemColor | 99), 0x000000u) << "an unknown system colour";
}

int Brightness(std::uint32_t rgb) { return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF); }

TEST(Colors, SystemColoursMakeALegibleLightDesktop) {
  const int window = Brightness(ColorToRGB(clWindow));
  const int face = Brightness(ColorToRGB(clBtnFace));
  const int text = Brightness(ColorToRGB(clWindowText));
  // Dark text on light surfaces, whatever the desktop theme says.
  EXPECT_GE(window, 3 * 0xE0);
  EXPECT_GE(face, 3 * 0xA0);
  EXPECT_LE(text, 3 * 0x40);
  EXPECT_LE(Brightness(ColorToRGB(clWindowFrame)), 3 * 0x40);
  // The 3-D look: highlight above the face, shadow below it.
  EXPECT_GT(Brightness(ColorToRGB(clBtnHighlight)), face);
  EXPECT_LT(Brightness(ColorToRGB(clBtnShadow)), face);
}

// ---- Frame3D ----------------------------------------------------------------

using Pixels = std::map<std::pair<int, int>, TColor>;

// The pixels of a 12 x 10 area that the recorded lines cover, later lines
// over earlier ones, each leaving out its end point as LineTo does.
Pixels Rasterize(const RecordingCanvas& canvas) {
  constexpr int kWidth = 12, kHeight = 10;
  constexpr TColor kUntouched = 0x00ABCDEF;  // no frame colour
  PixelReplay replay(kWidth, kHeight, kUntouched);
  replay.Replay(canvas);
  Pixels pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (replay.At(x, y) != kUntouched) pixels[{x, y}] = replay.At(x, y);
  return pixels;
}

// One ring on (l, t, r, b): left column and top row in `topLeft`, right
// column and bottom row in `bottomRight`, which also takes the top-right and
// bottom-left corners.
void AddRing(Pixels& pixels, TRect rect, TColor topLeft, TColor bottomRight) {
  const auto [l, t, r, b] = rect;
  for (int y = t; y <= b - 2; ++y) pixels[{l, y}] = topLeft;
  for (int x = l; x <= r - 2; ++x) pixels[{x, t}] = topLeft;
  for (int y = t; y <= b - 1; ++y) pixels[{r - 1, y}] = bottomRight;
  for (int x = l; x <= r - 1; ++x) pixels[{x, b - 1}] = bottomRight;
}

TEST(Frame3D, OneRingCoversTheEdgesAndShrinksTheRectangle) {
  RecordingCanvas canvas;
  canvas.Pen.Width = 3;
  TRect rect{2, 3, 9, 8};
  Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);

  Pixels expected;
  AddRing(expected, {2, 3, 9, 8}, clBtnHighlight, clBtnShadow);
  EXPECT_EQ(Rasterize(canvas), expected);
  EXPECT_EQ(expected.at({8, 3}), clBtnShadow);  // top-right corner
  EXPECT_EQ(expected.at({2, 7}), clBtnShadow);  // bottom-left corner
  EXPECT_EQ(rect, (TRect{3, 4, 8, 7}));
  EXPECT_EQ(canvas.Pen.Color, clBtnShadow);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_TRUE(canvas.Fills().empty() && canvas.Texts().empty() && canvas.Polygons().empty());
}

TEST(Frame3D, AWiderFrameRepeatsOnTheShrunkRectangle) {
  RecordingCanvas canvas;
  TRect rect{0, 0, 10, 6};
  Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 2);

  Pixels expected;
  AddRing(expected, {0, 0, 10, 6}, clBtnShadow, clBtnHighlight);
  AddRing(expected, {1, 1, 9, 5}, clBtnShadow, clBtnHighlight);
  EXPECT_EQ(Rasterize(canvas), expected);
  EXPECT_EQ(rect, (TRect{2, 2, 8, 4}));
}

}  // namespace
