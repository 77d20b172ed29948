/*
 * Turns a Windows zone name into Qt's default IANA id for it, as a standard string.
 */
#include "marks/ZoneNames.h"

#include <QByteArray>
#include <QTimeZone>

std::string IanaNameOfWindowsZone(std::string_view name) {
  const QByteArray id(name.data(), static_cast<qsizetype>(name.size()));
  return QTimeZone::windowsIdToDefaultIanaId(id).toStdString();
}
