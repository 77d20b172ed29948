#include "platform/Canvas.h"

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
  canvas.Pen.Width = 1;
  for (int ring = 0; ring < width; ++ring) {
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // LineTo leaves out its end point, and each stroke's end is where the
    // next one starts, so every pixel is drawn once.
    canvas.Pen.Color = topLeft;
    canvas.MoveTo(l, b - 2);
    canvas.LineTo(l, t);          // left column, y = b-2 .. t+1
    canvas.LineTo(r - 1, t);      // top row, x = l .. r-2
    canvas.Pen.Color = bottomRight;
    canvas.MoveTo(r - 1, t);
    canvas.LineTo(r - 1, b - 1);  // right column, y = t .. b-2
    canvas.LineTo(l - 1, b - 1);  // bottom row, x = r-1 .. l
    rect = {l + 1, t + 1, r - 1, b - 1};
  }
}
