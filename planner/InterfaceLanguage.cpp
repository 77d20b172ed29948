#include "planner/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <vector>

namespace {

constexpr std::array kLanguages = {
    InterfaceLanguage{"pt_PT", "Português (Portugal)"}, InterfaceLanguage{"pt_BR", "Português (Brasil)"},
    InterfaceLanguage{"en", "English"},                 InterfaceLanguage{"es", "Español"},
    InterfaceLanguage{"fr", "Français"},                InterfaceLanguage{"de", "Deutsch"},
};

// The catalogue a locale reads: by language, except that Portuguese has
// two, Brazil's and the one written everywhere else.
std::optional<QString> CatalogueOf(const QLocale& locale) {
  if (locale.language() == QLocale::Portuguese)
    return QString::fromLatin1(locale.territory() == QLocale::Brazil ? "pt_BR" : "pt_PT");
  for (const InterfaceLanguage& language : kLanguages)
    if (QLocale(QString::fromLatin1(language.code)).language() == locale.language())
      return QString::fromLatin1(language.code);
  return std::nullopt;
}

// Qt's own catalogues for a language, the one consulted last first: its
// qtbase_XX; for Portugal, which has none, the older whole-of-Qt qt_pt_PT
// over Brazil's qtbase, which gives the texts Qt 6 added since (its
// standard buttons among them), rather than leave them in English.
QStringList QtCatalogues(const QString& code) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + '/';
  QStringList files;
  if (QFile::exists(folder + "qtbase_" + code + ".qm")) {
    files.append(folder + "qtbase_" + code + ".qm");
  } else if (QFile::exists(folder + "qt_" + code + ".qm")) {
    if (code == "pt_PT" && QFile::exists(folder + "qtbase_pt_BR.qm")) files.append(folder + "qtbase_pt_BR.qm");
    files.append(folder + "qt_" + code + ".qm");
  }
  return files;
}

}  // namespace

std::span<const InterfaceLanguage> InterfaceLanguages() { return kLanguages; }

bool IsInterfaceLanguage(const QString& code) {
  for (const InterfaceLanguage& language : kLanguages)
    if (code == QLatin1String(language.code)) return true;
  return false;
}

QString InterfaceLanguageFor(const QStringList& preferred) {
  for (const QString& name : preferred)
    if (const std::optional<QString> code = CatalogueOf(QLocale(name))) return *code;
  return QStringLiteral("en");
}

bool NamesTheMonths(const QLocale& locale) {
  if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return false;
  for (int month = 1; month <= 12; ++month)
    if (locale.standaloneMonthName(month, QLocale::LongFormat).isEmpty()) return false;
  return true;
}

std::optional<QLocale> PreferredNamesLocale(const QStringList& preferred) {
  for (const QString& name : preferred)
    if (const QLocale locale(name); NamesTheMonths(locale)) return locale;
  return std::nullopt;
}

QLocale NamesLocaleFor(const QString& code, const QStringList& preferred) {
  for (const QString& name : preferred)
    if (const QLocale locale(name); CatalogueOf(locale) == code && NamesTheMonths(locale)) return locale;
  return QLocale(code);
}

InterfaceTranslation::InterfaceTranslation() = default;

InterfaceTranslation::~InterfaceTranslation() { Remove(); }

void InterfaceTranslation::Install(const QString& code) {
  if (code == code_) return;
  // Loaded before the old ones go, so that the texts change once. Qt asks
  // the catalogue installed last first: the planner's own goes last.
  std::vector<std::unique_ptr<QTranslator>> loaded;
  QStringList files = QtCatalogues(code);
  files.append(QStringLiteral(":/anoteca/translations/anoteca-planner_%1.qm").arg(code));
  for (const QString& file : files) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file)) loaded.push_back(std::move(translator));
  }
  Remove();
  translators_ = std::move(loaded);
  // Each one installed makes Qt post the windows a LanguageChange, which
  // it folds into one per window.
  for (const auto& translator : translators_) QCoreApplication::installTranslator(translator.get());
  code_ = code;
}

void InterfaceTranslation::Remove() {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
  translators_.clear();
  code_.clear();
}
