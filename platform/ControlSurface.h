#pragma once
// The off-screen image a hosted control paints on, for the window's host and
// the export's alike: device pixels at a pixel ratio, filled with the
// control's colour so that no stale pixel shows before its first paint.

#include <QImage>
#include <QSize>

#include "platform/Graphics.h"
#include "platform/QtCanvas.h"

// Replaces `surface` with a fresh image and points `canvas` at it; the canvas
// lets go of the old image first. A null image (no memory for it) is left
// for the caller to judge.
void ReplaceControlSurface(QtCanvas& canvas, QImage& surface, QSize pixels, qreal ratio, TColor color);
