#pragma once
// Zone names that are not IANA's, as calendar files carry them: Windows names
// ("W. Europe Standard Time", as Outlook and Exchange write a TZID), read
// through the CLDR table that Qt carries. The marks reader is Qt-free and
// takes this as its zone alias.

#include <string>
#include <string_view>

// The IANA name of a Windows zone name, or "" when it names none.
std::string IanaNameOfWindowsZone(std::string_view name);
