/*
 * Maps the control's mouse button and shift state to Qt's.
 */
#include "widget/QtValues.h"

Qt::MouseButton ToQtButton(TMouseButton button) {
  switch (button) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
  }
  // Any other button value gives Qt::NoButton.
  return Qt::NoButton;
}

Qt::KeyboardModifiers ToQtModifiers(TShiftState shift) {
  Qt::KeyboardModifiers keys;
  if (shift & ssShift) keys |= Qt::ShiftModifier;
  if (shift & ssAlt) keys |= Qt::AltModifier;
  if (shift & ssCtrl) keys |= Qt::ControlModifier;
  return keys;
}
