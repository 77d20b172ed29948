#pragma once
// Replays what a recording canvas saw onto a grid of pixels, clipped to the
// control's rectangle as a real surface is, so a test can ask which colour a
// pixel ends in after fills and lines overlap. Texts and polygons are left
// out; lines leave out their end point, as LineTo does, and must be drawn in
// plain copy mode.

#include <vector>

#include "tests/support/RecordingCanvas.h"

class PixelReplay final {
public:
  PixelReplay(int width, int height, TColor background);

  // Applies the recorded fills and lines in the order they were made.
  void Replay(const RecordingCanvas& canvas);
  TColor At(int x, int y) const;

private:
  void Set(int x, int y, TColor color);

  int width_, height_;
  std::vector<TColor> pixels_;
};
