#pragma once
// The control's values as Qt's: mouse buttons and modifier keys (colours
// cross in platform/QtColors, dates in platform/QtDates).

#include <QColor>
#include <Qt>
#include <optional>

#include "platform/GraphicControl.h"
#include "platform/Graphics.h"
#include "platform/QtColors.h"

Qt::MouseButton ToQtButton(TMouseButton button);
// The keys of a shift state; the buttons held and the double-click flag
// are left out.
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
