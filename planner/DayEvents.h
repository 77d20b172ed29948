#pragma once
// A day's events as the day list and the tooltip give them in full: when
// on that day (its times on the user's clock, or the dates of a span),
// what, where and in which calendar; all-day events first, then by start.

#include <QLocale>
#include <QString>
#include <vector>

#include "marks/MarkedSpan.h"

class QDate;

struct DayEvent {
  const MarkedSpan* mark = nullptr;
  QString calendar;  // its calendar's name
};

// All-day events (date-list lines, holidays, all-day events and spans)
// first in the order given, then events at a time of day by their start.
void SortForDay(std::vector<DayEvent>& events);

// When an event is on `day`, for its line: "09:00–09:30" for a time of day
// (on the user's clock; a time without a zone as written), "3–14 Aug" for a
// span of days, nothing for a single day.
QString WhenOnDay(const MarkedSpan& mark, const QLocale& locale);
