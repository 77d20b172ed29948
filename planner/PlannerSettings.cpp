/*
 * Loads and saves the planner's choices through QSettings, and keeps a settings file too large to
 * parse from being read. LoadChoices reads each key through helpers that fall back to a default
 * when a value is missing, malformed or out of range. Path lists are cut to the planner's limits,
 * keeping the first of any repeats, and each colour is matched to its file by the file's place in
 * the stored list. SaveChoices clears the store before writing, so only the current choices
 * remain, then syncs and reports the status. SetAsideOversizedSettings finds the file through
 * SettingsFileName without reading it, so it must run before the planner's QSettings exists.
 */
#include "planner/PlannerSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include "sheet/SheetContent.h"

namespace {

// Only the exact texts "true" and "false" count; "1" or "yes" gives the fallback.
bool ReadBool(const QSettings& settings, const QString& key, bool fallback) {
  const QVariant value = settings.value(key);
  if (!value.isValid()) return fallback;
  const QString text = value.toString();
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

// A missing key reads as an empty string, which fails toInt and gives the fallback, as does a
// number out of range: "13" for firstMonth in [1, 12] gives 1.
int ReadInt(const QSettings& settings, const QString& key, int low, int high, int fallback) {
  bool ok = false;
  const int value = settings.value(key).toString().toInt(&ok);
  return ok && value >= low && value <= high ? value : fallback;
}

// The first `most` different paths of a list, each with its place in the
// list. The search for repeats runs over what is kept, never more than
// `most`: a list of any length is read in one pass.
struct KeptPaths {
  QStringList paths;
  QList<qsizetype> places;
};
// Empty entries and repeats are skipped, but places count them: ["a", "", "a", "b"] with most 2
// keeps paths a, b at places 0, 3.
KeptPaths ReadPaths(const QSettings& settings, const QString& key, qsizetype most) {
  KeptPaths kept;
  const QStringList all = settings.value(key).toStringList();
  for (qsizetype i = 0; i < all.size() && kept.paths.size() < most; ++i)
    if (!all[i].isEmpty() && !kept.paths.contains(all[i])) {
      kept.paths.append(all[i]);
      kept.places.append(i);
    }
  return kept;
}

}  // namespace

// Empty stands for no holidays, both ways.
QString CodeOfHolidays(std::optional<HolidayRegion> holidays) {
  return holidays ? QString::fromLatin1(HolidayRegionCode(*holidays)) : QString();
}

std::optional<HolidayRegion> HolidaysOfCode(const QString& code) {
  return code.isEmpty() ? std::nullopt : HolidayRegionFromCode(code.toStdString());
}

PlannerChoices LoadChoices(QSettings& settings) {
  PlannerChoices choices;
  const KeptPaths files = ReadPaths(settings, "calendars/files", static_cast<qsizetype>(kMaxMarksFiles));
  choices.files = files.paths;
  // Each file keeps the colour written beside it, also when repeats were left out.
  const QStringList colors = settings.value("calendars/colors").toStringList();
  // A colour list shorter than the file's place, or a text that is not a colour, gives an invalid
  // colour, which Open turns into the default tint.
  for (const qsizetype place : files.places)
    choices.colors.append(place < colors.size() ? QColor::fromString(colors[place]) : QColor());
  choices.recent = ReadPaths(settings, "calendars/recent", kMaxRecentFiles).paths;
  choices.holidays = HolidaysOfCode(settings.value("view/holidays").toString());
  choices.weekNumbers = ReadBool(settings, "view/weekNumbers", false);
  choices.mondayFirst = ReadBool(settings, "view/mondayFirst", false);
  choices.interfaceLanguage = settings.value("view/interfaceLanguage").toString();
  choices.language = settings.value("view/language").toString();
  choices.printLook = ReadBool(settings, "view/printLook", false);
  choices.firstMonth = ReadInt(settings, "view/firstMonth", 1, 12, 1);
  choices.geometry = settings.value("window/geometry").toByteArray();
  return choices;
}

bool SaveChoices(QSettings& settings, const PlannerChoices& choices) {
  // What the file held besides the planner's choices (garbage, keys of an
  // older version) is not carried on.
  settings.clear();
  const QStringList files = choices.files.mid(0, static_cast<qsizetype>(kMaxMarksFiles));
  settings.setValue("calendars/files", files);
  QStringList colors;
  // Colours are cut to the files' count, and an invalid one is written as an empty string, which
  // reads back as invalid.
  for (const QColor& color : choices.colors.mid(0, files.size())) colors.append(color.isValid() ? color.name() : QString());
  settings.setValue("calendars/colors", colors);
  settings.setValue("calendars/recent", choices.recent.mid(0, kMaxRecentFiles));
  settings.setValue("view/holidays", CodeOfHolidays(choices.holidays));
  settings.setValue("view/weekNumbers", choices.weekNumbers);
  settings.setValue("view/mondayFirst", choices.mondayFirst);
  settings.setValue("view/interfaceLanguage", choices.interfaceLanguage);
  settings.setValue("view/language", choices.language);
  settings.setValue("view/printLook", choices.printLook);
  settings.setValue("view/firstMonth", choices.firstMonth);
  settings.setValue("window/geometry", choices.geometry);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

QString SettingsFileName() {
  // QSettings reads its whole file as it is made: the name comes from one
  // for a file that does not exist, in the same folder.
  const QSettings probe(QCoreApplication::organizationName(),
                        QCoreApplication::applicationName() + ".name-probe.unused");
  const QFileInfo unused(probe.fileName());
  // The probe gives only the folder and the suffix; the name is rebuilt from the application's
  // name.
  return unused.absolutePath() + '/' + QCoreApplication::applicationName() + '.' + unused.suffix();
}

std::optional<OversizedSettings> SetAsideOversizedSettings() {
  const QString name = SettingsFileName();
  const QFileInfo file(name);
  // No file, a folder, or a file within the limit: nothing is done.
  if (!file.isFile() || file.size() <= kMaxSettingsFileBytes) return std::nullopt;
  const QString aside = name + ".unreadable";
  // An earlier set-aside file is removed first, as QFile::rename does not overwrite.
  QFile::remove(aside);
  const QString size = QLocale::c().formattedDataSize(file.size(), 0);
  // When neither the rename nor the removal works, aside stays empty, which Message words as a
  // file that could not be moved.
  if (!QFile::rename(name, aside) && !QFile::remove(name)) return OversizedSettings{name, size, QString()};
  return OversizedSettings{name, size, aside};
}

QString OversizedSettings::Message() const {
  if (aside.isEmpty())
    return QCoreApplication::translate("PlannerSettings",
                                       "The settings file %1 (%2) is too large to be the planner's and could not be "
                                       "moved; your choices will not be remembered.")
        .arg(file, size);
  return QCoreApplication::translate("PlannerSettings",
                                     "The settings file was not read: at %1 it is too large to be the planner's. "
                                     "It was set aside as %2; the planner starts with its defaults.")
      .arg(size, aside);
}
