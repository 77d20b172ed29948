#include "widget/QtValues.h"

std::optional<TColor> ToTColor(const QColor& color) {
  if (!color.isValid() || color.alpha() != 255) return std::nullopt;
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(rgb.red()) | static_cast<TColor>(rgb.green()) << 8 |
         static_cast<TColor>(rgb.blue()) << 16;
}

QColor ToQColor(TColor color) { return QColor::fromRgb(static_cast<QRgb>(ColorToRGB(color))); }

QDate ToQDate(TDateTime date) {
  std::uint16_t y, m, d;
  DecodeDate(date, y, m, d);
  return y == 0 ? QDate() : QDate(y, m, d);
}

std::chrono::sys_days ToSysDays(const QDate& date) {
  // Julian day 2440588 is 1970-01-01, where sys_days counts from.
  return std::chrono::sys_days{std::chrono::days{date.toJulianDay() - 2440588}};
}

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
