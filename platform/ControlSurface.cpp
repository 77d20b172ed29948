/*
 * Allocates an RGB32 image at the given pixel ratio, fills it with the colour, moves it into the
 * surface and reattaches the canvas.
 */
#include "platform/ControlSurface.h"

#include <QColor>
#include <utility>

#include "platform/QtColors.h"

void ReplaceControlSurface(QtCanvas& canvas, QImage& surface, QSize pixels, qreal ratio, TColor color) {
  canvas.SetDevice(nullptr);
  QImage image(pixels, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(ToQColor(color));
  surface = std::move(image);
  canvas.SetDevice(&surface);
}
