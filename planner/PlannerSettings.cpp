#include "planner/PlannerSettings.h"

#include <QSettings>

namespace {

bool ReadBool(const QSettings& settings, const QString& key, bool fallback) {
  const QVariant value = settings.value(key);
  if (!value.isValid()) return fallback;
  const QString text = value.toString();
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

int ReadInt(const QSettings& settings, const QString& key, int low, int high, int fallback) {
  bool ok = false;
  const int value = settings.value(key).toString().toInt(&ok);
  return ok && value >= low && value <= high ? value : fallback;
}

QStringList ReadPaths(const QSettings& settings, const QString& key) {
  QStringList paths;
  for (const QString& path : settings.value(key).toStringList())
    if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
  return paths;
}

}  // namespace

QString CodeOfHolidays(std::optional<HolidayRegion> holidays) {
  return holidays ? QString::fromLatin1(HolidayRegionCode(*holidays)) : QString();
}

std::optional<HolidayRegion> HolidaysOfCode(const QString& code) {
  return code.isEmpty() ? std::nullopt : HolidayRegionFromCode(code.toStdString());
}

PlannerChoices LoadChoices(QSettings& settings) {
  PlannerChoices choices;
  choices.files = ReadPaths(settings, "calendars/files");
  const QStringList colors = settings.value("calendars/colors").toStringList();
  for (qsizetype i = 0; i < choices.files.size(); ++i)
    choices.colors.append(i < colors.size() ? QColor::fromString(colors[i]) : QColor());
  choices.recent = ReadPaths(settings, "calendars/recent").mid(0, kMaxRecentFiles);
  choices.holidays = HolidaysOfCode(settings.value("view/holidays").toString());
  choices.weekNumbers = ReadBool(settings, "view/weekNumbers", false);
  choices.mondayFirst = ReadBool(settings, "view/mondayFirst", false);
  choices.language = settings.value("view/language").toString();
  choices.printLook = ReadBool(settings, "view/printLook", false);
  choices.firstMonth = ReadInt(settings, "view/firstMonth", 1, 12, 1);
  choices.geometry = settings.value("window/geometry").toByteArray();
  return choices;
}

void SaveChoices(QSettings& settings, const PlannerChoices& choices) {
  settings.setValue("calendars/files", choices.files);
  QStringList colors;
  for (const QColor& color : choices.colors) colors.append(color.isValid() ? color.name() : QString());
  settings.setValue("calendars/colors", colors);
  settings.setValue("calendars/recent", choices.recent);
  settings.setValue("view/holidays", CodeOfHolidays(choices.holidays));
  settings.setValue("view/weekNumbers", choices.weekNumbers);
  settings.setValue("view/mondayFirst", choices.mondayFirst);
  settings.setValue("view/language", choices.language);
  settings.setValue("view/printLook", choices.printLook);
  settings.setValue("view/firstMonth", choices.firstMonth);
  settings.setValue("window/geometry", choices.geometry);
  settings.sync();
}
