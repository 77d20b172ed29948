#include "sheet/LocaleNames.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <optional>

namespace {

// The locale a code names, or none. QLocale falls back to the "C" locale or to
// a language's main territory for anything it does not know, so the parts are
// checked one by one before it is asked.
std::optional<QLocale> KnownLocale(std::string_view code) {
  const QString text = QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
  static const QRegularExpression shape(QStringLiteral("^([A-Za-z]{2,3})(?:[_-]([A-Za-z]{2}|[0-9]{3}))?$"));
  const QRegularExpressionMatch match = shape.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QLocale::Language language = QLocale::codeToLanguage(match.captured(1).toLower());
  if (language == QLocale::AnyLanguage || language == QLocale::C) return std::nullopt;
  if (match.captured(2).isEmpty()) return QLocale(language);
  const QLocale::Territory territory = QLocale::codeToTerritory(match.captured(2).toUpper());
  if (territory == QLocale::AnyTerritory) return std::nullopt;
  return QLocale(language, territory);
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

bool UseLocaleNames(std::string_view code, const NameTables& into) {
  const std::optional<QLocale> locale = KnownLocale(code);
  return locale && UseLocaleNames(*locale, into);
}

bool UseLocaleNames(const QLocale& locale, const NameTables& into) {
  if (locale.language() == QLocale::AnyLanguage || locale.language() == QLocale::C) return false;
  for (int m = 1; m <= 12; ++m) {
    const QString name = locale.standaloneMonthName(m, QLocale::LongFormat);
    (*into.months)[static_cast<std::size_t>(m)] = Utf8(locale.toUpper(name.left(1)) + name.mid(1));
  }
  // Qt counts weekdays from Monday (1) to Sunday (7); the table from Sunday.
  for (int d = 1; d <= 7; ++d)
    (*into.weekdays)[static_cast<std::size_t>(d % 7 + 1)] = Utf8(locale.standaloneDayName(d, QLocale::NarrowFormat));
  return true;
}

std::array<std::string, 7> ShortWeekdayNames(std::string_view code) {
  const QLocale locale = KnownLocale(code).value_or(QLocale(QLocale::Portuguese, QLocale::Portugal));
  std::array<std::string, 7> names;
  for (int d = 1; d <= 7; ++d) names[static_cast<std::size_t>(d % 7)] = Utf8(locale.dayName(d, QLocale::ShortFormat));
  return names;
}

bool IsLocaleCode(std::string_view code) { return KnownLocale(code).has_value(); }
