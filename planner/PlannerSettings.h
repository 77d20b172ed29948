#pragma once
// What the planner remembers between runs, in QSettings (the XDG config
// folder): the open calendars with their colours, every choice of the View
// menu, the recent files and the window's geometry. Reading never fails:
// a value that is missing, of the wrong kind or out of range takes its
// default, so a broken settings file only costs the choices it garbled.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "marks/Holidays.h"

class QSettings;

struct PlannerChoices {
  QStringList files;             // open calendars, absolute paths
  QList<QColor> colors;          // one per file; invalid: the default tint
  QStringList recent;            // most recent first
  std::optional<HolidayRegion> holidays;
  bool weekNumbers = false;
  bool mondayFirst = false;
  QString language;              // locale name ("en_GB"); empty: Portuguese
  bool printLook = false;
  int firstMonth = 1;            // [1, 12]
  QByteArray geometry;           // QWidget::saveGeometry()

  friend bool operator==(const PlannerChoices&, const PlannerChoices&) = default;
};

// The most recent files remembered.
inline constexpr int kMaxRecentFiles = 8;

PlannerChoices LoadChoices(QSettings& settings);
void SaveChoices(QSettings& settings, const PlannerChoices& choices);

// The holidays choice as remembered and as the View menu's actions carry it:
// the region's code, or empty for none.
QString CodeOfHolidays(std::optional<HolidayRegion> holidays);
std::optional<HolidayRegion> HolidaysOfCode(const QString& code);
