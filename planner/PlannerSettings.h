#pragma once
// What the planner remembers between runs, in QSettings (the XDG config
// folder): the open calendars with their colours, every choice of the View
// menu, the recent files and the window's geometry. Reading never fails:
// a value that is missing, of the wrong kind or out of range takes its
// default, so a broken settings file only costs the choices it garbled.
// What is read and written keeps within the planner's own limits (the
// calendars it can open, the recent files it lists), however long the
// lists in the file.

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
  QString interfaceLanguage;     // one of InterfaceLanguages' codes ("pt_BR"); empty: the system's
  QString language;              // the sheet's names, a locale name ("it_IT"); empty: the interface's
  bool printLook = false;
  int firstMonth = 1;            // [1, 12]
  QByteArray geometry;           // QWidget::saveGeometry()

  friend bool operator==(const PlannerChoices&, const PlannerChoices&) = default;
};

// The most recent files remembered.
inline constexpr int kMaxRecentFiles = 8;
// A settings file larger than this cannot be one the planner wrote (its
// choices take a few kilobytes; 24 paths of the longest kind, escaped, less
// than a megabyte), and QSettings parses one this large in well under a
// second. A list of 100,000 paths (5.8 MB) is still read, within limits.
inline constexpr qint64 kMaxSettingsFileBytes = 8 << 20;

PlannerChoices LoadChoices(QSettings& settings);
// Writes every choice, and only those, to the disk at once; false when the
// file could not be written (a full disk, a folder that cannot be made).
bool SaveChoices(QSettings& settings, const PlannerChoices& choices);

// The file QSettings keeps the planner's choices in, for the organisation
// and application names set; found without reading it.
QString SettingsFileName();
// A settings file too large to be the planner's own, and what became of it.
struct OversizedSettings {
  QString file;   // the settings file's path
  QString size;   // its size, as people read it ("9 MB")
  QString aside;  // where it went; empty when it could not be moved
  // What to tell the user, in the interface's language.
  QString Message() const;
};
// Sets a settings file aside (renamed with ".unreadable" added) when it is
// too large to be the planner's own: QSettings would take seconds to parse
// it and as long to write it back on every change. Call before a QSettings
// for the planner exists. Nothing when the file is of a fitting size.
std::optional<OversizedSettings> SetAsideOversizedSettings();

// The holidays choice as remembered and as the View menu's actions carry it:
// the region's code, or empty for none.
QString CodeOfHolidays(std::optional<HolidayRegion> holidays);
std::optional<HolidayRegion> HolidaysOfCode(const QString& code);
