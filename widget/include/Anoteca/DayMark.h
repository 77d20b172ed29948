#pragma once
/// @file DayMark.h
/// One marked span of days on an Anoteca::YearCalendar.

#include <QColor>
#include <QDate>
#include <QMetaType>
#include <QString>

#include <Anoteca/anoteca_yearcal_export.h>

namespace Anoteca {

/// A span of days the calendar picks out by filling their cells.
///
/// A mark covers every day from @ref first to @ref last, both included. A
/// mark whose dates are invalid or whose last day lies before its first is
/// kept in YearCalendar::marks() as it was given but draws nothing. Where
/// two marks cover one day, the one earlier in the list colours it; the
/// order of the list is otherwise free.
struct ANOTECA_YEARCAL_EXPORT DayMark {
  QDate first;   ///< The first day marked.
  QDate last;    ///< The last day marked, on or after @ref first.
  QColor color;  ///< The cells' fill; an invalid or translucent colour takes the default tint of the mark's place.
  /// What the mark stands for, for tooltips and legends; not drawn on the
  /// sheet. Plain text, often a calendar's: show it with Qt::PlainText, or
  /// through Qt::convertFromPlainText() in a tooltip, for it may look like markup.
  QString text;

  /// Marks are equal when all four parts are.
  friend bool operator==(const DayMark& a, const DayMark& b) {
    return a.first == b.first && a.last == b.last && a.color == b.color && a.text == b.text;
  }
};

}  // namespace Anoteca

Q_DECLARE_METATYPE(Anoteca::DayMark)
