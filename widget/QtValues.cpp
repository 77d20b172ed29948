#include "widget/QtValues.h"

std::optional<TColor> ToTColor(const QColor& color) {
  if (!color.isValid() || color.alpha() != 255) return std::nullopt;
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(rgb.red()) | static_cast<TColor>(rgb.green()) << 8 |
         static_cast<TColor>(rgb.blue()) << 16;
}

QColor ToQColor(TColor color) { return QColor::fromRgb(static_cast<QRgb>(ColorToRGB(color))); }

Qt::MouseButton ToQtButton(TMouseButton button) {
  switch (button) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
  }
  return Qt::NoButton;
}

Qt::KeyboardModifiers ToQtModifiers(TShiftState shift) {
  Qt::KeyboardModifiers keys;
  if (shift & ssShift) keys |= Qt::ShiftModifier;
  if (shift & ssAlt) keys |= Qt::AltModifier;
  if (shift & ssCtrl) keys |= Qt::ControlModifier;
  return keys;
}
