#pragma once
// The control's values as Qt's and back: colours, mouse buttons and
// modifier keys (dates cross in platform/QtDates).

#include <QColor>
#include <Qt>
#include <optional>

#include "platform/GraphicControl.h"
#include "platform/Graphics.h"

// The colour as it shows; system colours through the fixed table.
QColor ToQColor(TColor color);
// The control's colour for a valid, opaque QColor; none otherwise, since the
// control's colours have no transparency.
std::optional<TColor> ToTColor(const QColor& color);

Qt::MouseButton ToQtButton(TMouseButton button);
// The keys of a shift state; the buttons held and the double-click flag
// are left out.
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
