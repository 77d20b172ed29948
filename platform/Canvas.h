#pragma once
// The drawing surface a control paints on. It keeps a font, a pen and a brush
// that persist between calls (and between paints), like a device context, and
// draws through a handful of primitives. QtCanvas draws them with QPainter;
// tests record them.

#include <span>
#include <string_view>

#include "platform/Graphics.h"

class TCanvas {
public:
  virtual ~TCanvas() = default;

  TFont Font;
  TPen Pen;
  TBrush Brush;

  // Draws text in Font with the top-left corner of its first character cell
  // at (x, y). With a solid brush the text's cells are first filled in the
  // brush colour. An empty text draws nothing.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) = 0;   // px, in Font
  virtual int TextHeight(std::string_view text) = 0;  // px, in Font

  // Fills every pixel of the rectangle with the brush colour.
  virtual void FillRect(const TRect& rect) = 0;

  // A line with the pen from the current point to (x, y), the end point
  // itself not drawn; (x, y) becomes the current point.
  virtual void MoveTo(int x, int y) { PenPos = {x, y}; }
  virtual void LineTo(int x, int y) = 0;

  // Fills the polygon with the brush, then outlines it with the pen, both
  // combined with the surface by the pen mode.
  virtual void Polygon(std::span<const TPoint> points) = 0;

  TPoint PenPos;
};

// Draws a 3-D frame of `width` rings inside `rect`: left column and top row
// in topLeft, right column and bottom row in bottomRight (so the top-right and
// bottom-left corners end in bottomRight). Leaves the pen one pixel wide in
// bottomRight and shrinks `rect` by one pixel on each side per ring.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);
