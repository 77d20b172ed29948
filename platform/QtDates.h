#pragma once
// Where a day meets Qt: the program's days and the control's dates as
// QDate and back. Qt's widgets and their users speak QDate; everything
// below them speaks CalendarDay, so each crossing goes through here.

#include <QDate>
#include <optional>

#include "platform/Dates.h"

// The same day; an invalid QDate for none.
QDate ToQDate(const CalendarDay& day);
QDate ToQDate(const std::optional<CalendarDay>& day);
// The day of a TDateTime; an invalid QDate for one outside 1..9999.
QDate ToQDate(TDateTime date);
// The same day; none for an invalid QDate or one outside 1..9999.
std::optional<CalendarDay> ToCalendarDay(const QDate& date);
