/*
 * Orders a day's events and writes the time or span shown on each event's line, converting stored
 * seconds to the user's clock unless the event has no zone.
 */
#include "planner/DayEvents.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

#include "platform/QtDates.h"

namespace {

bool AtATime(const MarkedSpan& mark) { return mark.event && !mark.event->allDay; }

// An instant on the user's clock; a time without a zone is already a wall
// time, kept in seconds as if it were UTC.
QDateTime OnUsersClock(std::int64_t seconds, bool floating) {
  const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
  // For an event without a zone, the UTC date and time are read as local wall time, so a stored
  // 09:00 stays 09:00 in every zone; otherwise the instant is converted to the local zone.
  return floating ? QDateTime(utc.date(), utc.time()) : utc.toLocalTime();
}

QString DayRange(const QDate& first, const QDate& last, const QLocale& locale) {
  // Across years, both ends carry a year. Across months, each end carries its month ("28 Jul – 3
  // Aug"). Within one month only the end does, so days 3 and 14 give "3–14 Aug".
  if (first.year() != last.year())
    return locale.toString(first, QStringLiteral("d MMM yyyy")) + QStringLiteral("\u2013") +
           locale.toString(last, QStringLiteral("d MMM yyyy"));
  if (first.month() != last.month())
    return locale.toString(first, QStringLiteral("d MMM")) + QStringLiteral(" \u2013 ") +
           locale.toString(last, QStringLiteral("d MMM"));
  return QString::number(first.day()) + QStringLiteral("\u2013") + locale.toString(last, QStringLiteral("d MMM"));
}

}  // namespace

void SortForDay(std::vector<DayEvent>& events) {
  std::stable_sort(events.begin(), events.end(), [](const DayEvent& a, const DayEvent& b) {
    const bool timedA = AtATime(*a.mark), timedB = AtATime(*b.mark);
    // When the kinds differ, the all-day event sorts first. Two timed events compare by start. Two
    // all-day events compare equal, so stable_sort keeps their given order.
    if (timedA != timedB) return !timedA;
    return timedA && a.mark->start < b.mark->start;
  });
}

QString WhenOnDay(const MarkedSpan& mark, const QLocale& locale) {
  if (AtATime(mark)) {
    const bool floating = mark.event->floating;
    const QDateTime start = OnUsersClock(mark.start, floating), end = OnUsersClock(mark.end, floating);
    QString when = locale.toString(start.time(), QLocale::ShortFormat);
    if (mark.end > mark.start) {
      // An end on a later day than the next names its date.
      const bool laterDay = end.date() > start.date().addDays(1) ||
                            (end.date() == start.date().addDays(1) && end.time() > start.time());
      when += QStringLiteral("\u2013") + (laterDay ? locale.toString(end.date(), QStringLiteral("d MMM")) + u' ' : QString()) +
              locale.toString(end.time(), QLocale::ShortFormat);
    }
    return when;
  }
  // An all-day event on a single day shows no time or date at all.
  if (mark.first == mark.last) return {};
  return DayRange(ToQDate(mark.first), ToQDate(mark.last), locale);
}
