/*
 * Converts days between CalendarDay and QDate in both directions, casting year, month and day to
 * int; an absent day and an invalid QDate stand for each other.
 */
#include "platform/QtDates.h"

QDate ToQDate(const CalendarDay& day) {
  return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
               static_cast<int>(static_cast<unsigned>(day.day())));
}

QDate ToQDate(const std::optional<CalendarDay>& day) { return day ? ToQDate(*day) : QDate(); }

QDate ToQDate(TDateTime date) { return ToQDate(DayOf(date)); }

std::optional<CalendarDay> ToCalendarDay(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  return MakeCalendarDay(date.year(), date.month(), date.day());
}
