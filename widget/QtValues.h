#pragma once
// The control's values as Qt's and back: colours, dates, mouse buttons and
// modifier keys.

#include <QColor>
#include <QDate>
#include <Qt>
#include <chrono>
#include <optional>

#include "platform/Dates.h"
#include "platform/GraphicControl.h"
#include "platform/Graphics.h"

// The colour as it shows; system colours through the fixed table.
QColor ToQColor(TColor color);
// The control's colour for a valid, opaque QColor; none otherwise, since the
// control's colours have no transparency.
std::optional<TColor> ToTColor(const QColor& color);

// The day of a date; an invalid QDate for one outside 1..9999.
QDate ToQDate(TDateTime date);
std::chrono::sys_days ToSysDays(const QDate& date);

Qt::MouseButton ToQtButton(TMouseButton button);
// The keys of a shift state; the buttons held and the double-click flag
// are left out.
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
