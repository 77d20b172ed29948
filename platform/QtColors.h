#pragma once
// The control's colours as Qt's and back, in one place for every program.

#include <QColor>
#include <optional>

#include "platform/Graphics.h"

// The colour as it shows; system colours through the fixed table.
inline QColor ToQColor(TColor color) { return QColor::fromRgb(static_cast<QRgb>(ColorToRGB(color))); }

// The control's colour for a valid, opaque QColor; none otherwise, since the
// control's colours have no transparency.
inline std::optional<TColor> ToTColor(const QColor& color) {
  if (!color.isValid() || color.alpha() != 255) return std::nullopt;
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(rgb.red()) | static_cast<TColor>(rgb.green()) << 8 |
         static_cast<TColor>(rgb.blue()) << 16;
}
