#pragma once
// What libical says it left out while reading a file: the X-LIC-ERROR
// properties it writes in place of a property it could not read, which
// property that was, what the file wrote there, and how much of a refused
// repeat rule can still be read.

#include <libical/ical.h>

#include <optional>
#include <string>
#include <string_view>

// The first X-LIC-ERROR libical wrote into a component (or its parts) while
// reading it; those stored in the file were renamed before parsing.
icalproperty* FirstError(icalcomponent* component);

// The text of an X-LIC-ERROR; empty for one without.
std::string_view ErrorText(icalproperty* error);

// The date property a libical error names ("No value for RRULE property",
// "Can't parse as DATE-TIME value in EXDATE property"), or nothing.
std::optional<std::string_view> DatePropertyNamed(std::string_view error);

// The value an X-LIC-ERROR says was removed ("... Removing entire
// property: FREQ=SOMETIMES"): the text as written in the file, or, when the
// error does not give it, the error itself.
std::string_view WrittenValue(std::string_view error);

// A repeat rule libical refused, with the parts it cannot read left out
// ("UNTL=20191023", "COUNT=-1" beside UNTIL) and named in `dropped`; nothing
// when not even its frequency can be read. Each part is kept when libical
// reads it together with those kept before it, FREQ first.
std::optional<icalrecurrencetype> ReadableRule(std::string_view written, std::string& dropped);
