#pragma once
// The languages the planner speaks: its own catalogues (built into the
// program) and Qt's for the dialogs it borrows (file, colour, print), put
// in place together and replaced at once; Qt then sends every window a
// LanguageChange to say its texts again. The program starts in the first
// of the user's languages it has a catalogue for, as Qt reads them
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), and the sheet's month and
// weekday names follow the same preferences unless chosen apart.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTranslator;

struct InterfaceLanguage {
  const char* code;  // the catalogue's ("pt_BR"), a locale name
  const char* name;  // in the language itself, UTF-8 ("Português (Brasil)")
};

// The languages with a catalogue, in the order the Language menu lists them.
std::span<const InterfaceLanguage> InterfaceLanguages();

// Whether `code` is one of InterfaceLanguages'.
bool IsInterfaceLanguage(const QString& code);

// The first of `preferred` (QLocale::uiLanguages' forms: "pt-BR", "de")
// that has a catalogue; English, the program's own, when none has.
QString InterfaceLanguageFor(const QStringList& preferred);

// Whether the sheet can take its names from `locale`: a language whose
// month names Qt has (some of Qt's locales have none, and the C locale is
// no language).
bool NamesTheMonths(const QLocale& locale);

// The locale of the first of `preferred` the sheet can take its names
// from; none when no language is preferred (the C locale).
std::optional<QLocale> PreferredNamesLocale(const QStringList& preferred);

// The names that go with the interface language `code`: a preferred
// locale of that language where there is one (Austria's German months for
// "de-AT"), else the language's main locale.
QLocale NamesLocaleFor(const QString& code, const QStringList& preferred);

// The catalogues of one interface language, installed in the application
// for as long as this object lives or until another language replaces them.
class InterfaceTranslation final {
public:
  InterfaceTranslation();
  ~InterfaceTranslation();
  InterfaceTranslation(const InterfaceTranslation&) = delete;
  InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

  // Puts the planner's and Qt's catalogues for `code` (one of
  // InterfaceLanguages') in place of those installed before; nothing when
  // `code` is installed already.
  void Install(const QString& code);
  // The language installed; empty before the first Install.
  const QString& Code() const { return code_; }

private:
  void Remove();

  QString code_;
  std::vector<std::unique_ptr<QTranslator>> translators_;  // in the order installed
};
