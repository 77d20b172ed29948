#include "platform/WindowScale.h"

#include <QScreen>
#include <QString>
#include <QWidget>
#include <cmath>

#include "platform/PictureLimits.h"

std::string WindowScaleProblem(const QWidget& window) {
  // The screen's own factor: the widget's is rounded through an integer,
  // which turns NaN into a number.
  const QScreen* screen = window.screen();
  const double ratio = screen ? screen->devicePixelRatio() : window.devicePixelRatioF();
  const std::string factor = QString::number(ratio).toStdString();
  if (!std::isfinite(ratio) || !(ratio > 0))
    return "the screen's scale factor " + factor + " is not a positive number (see QT_SCALE_FACTOR)";
  // In doubles: a factor near the largest double must not overflow.
  const double width = std::ceil(window.width() * ratio), height = std::ceil(window.height() * ratio);  // device px
  const double side = static_cast<double>(kMaxPictureSide), pixels = static_cast<double>(kMaxPicturePixels);
  if (width <= side && height <= side && width * height <= pixels) return "";
  return "at the screen's scale factor " + factor + " the window would be " + QString::number(width).toStdString() +
         " x " + QString::number(height).toStdString() +
         " pixels, more than a picture can hold (see QT_SCALE_FACTOR)";
}
