#pragma once
// Property names as a calendar file writes them, in any case: telling a
// line's property from its text, and finding a property libical keeps by
// the name it was written with (X-WR-TIMEZONE, X-WR-CALNAME).

#include <libical/ical.h>

#include <cstddef>
#include <string_view>

// The properties an event's dates are made of: when libical drops one of
// them, what is left would be drawn on the wrong days.
inline constexpr std::string_view kDateProperties[] = {"DTSTART", "DTEND", "DURATION", "RRULE",
                                                        "RDATE",   "EXDATE", "EXRULE", "RECURRENCE-ID"};

inline char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether a line begins with the property `word` (written in capitals), in
// any case, followed by its parameters, its value or nothing.
inline bool StartsWithWord(std::string_view line, std::string_view word) noexcept {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Upper(line[i]) != word[i]) return false;
  return line.size() == word.size() || line[word.size()] == ':' || line[word.size()] == ';';
}

// The value of a component's first X- property of that name; null for none.
const char* XPropertyValue(icalcomponent* component, std::string_view name);
