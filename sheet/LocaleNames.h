#pragma once
// Month names and weekday initials in a language the user names, from the
// locale data Qt carries (CLDR), for a sheet in another language than the
// window's (SetUpSheet) and for the widget library's namesLocale.

#include <array>
#include <string>
#include <string_view>

#include "platform/Names.h"

class QLocale;

// Overwrites every entry of the name tables (WeekdayNames and MonthNames
// unless others are given) with the stand-alone names of the locale `code`
// ("fr", "pt_BR", "de-AT"): month names as the locale writes them alone,
// first letter capitalised as titles are, and the narrow weekday names the
// locale uses for a calendar's column heads. Returns false, changing
// nothing, for a code that names no known language (or no known territory
// after one).
bool UseLocaleNames(std::string_view code, const NameTables& into = {});

// The same for a locale at hand; false, changing nothing, for the C locale
// and any other that names no language.
bool UseLocaleNames(const QLocale& locale, const NameTables& into = {});


// The short weekday names ("seg.", "Mo"), Sunday first, of the locale
// `code`; an empty code or one UseLocaleNames does not know gives those of
// Portuguese of Portugal, the window's language.
std::array<std::string, 7> ShortWeekdayNames(std::string_view code);

// Whether UseLocaleNames knows the code.
bool IsLocaleCode(std::string_view code);
