/*
 * Holds a row-major grid of colours, one per pixel, filled with the background at first, and
 * replays a canvas's recorded fills and lines onto it in order, dropping every pixel that falls
 * outside the grid.
 */
#include "tests/support/PixelReplay.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

PixelReplay::PixelReplay(int width, int height, TColor background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void PixelReplay::Set(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

TColor PixelReplay::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the control");
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void PixelReplay::Replay(const RecordingCanvas& canvas) {
  for (const CanvasCall& call : canvas.calls) {
    if (const auto* fill = std::get_if<FillRectCall>(&call)) {
      // Fill rectangles are half-open, with Right and Bottom left out, and they are clamped to the
      // grid so the loops visit only pixels inside it.
      for (int y = std::max(fill->rect.Top, 0); y < std::min(fill->rect.Bottom, height_); ++y)
        for (int x = std::max(fill->rect.Left, 0); x < std::min(fill->rect.Right, width_); ++x) Set(x, y, fill->color);
    } else if (const auto* line = std::get_if<LineCall>(&call)) {
      if (line->mode != pmCopy) throw std::logic_error("only plain-copy lines can be replayed");
      const long long dx = line->to.X - line->from.X, dy = line->to.Y - line->from.Y;
      // Steps along the longer axis: for (0,0)->(3,1), steps is 3 and the pixels set are (0,0),
      // (1,0) and (2,0), leaving out the end point. A zero-length line sets nothing.
      const long long steps = std::max(std::llabs(dx), std::llabs(dy));
      for (long long i = 0; i < steps; ++i)
        Set(static_cast<int>(line->from.X + dx * i / steps), static_cast<int>(line->from.Y + dy * i / steps),
            line->color);
    }
  }
}
