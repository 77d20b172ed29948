/*
 * Turns libical's X-LIC-ERROR properties back into something an event reader can act on.
 * FirstError finds the first error in a component tree, ErrorText gives its message,
 * DatePropertyNamed picks out which date property the message names, and WrittenValue recovers the
 * text the file wrote. ReadableRule then rebuilds a refused repeat rule from the parts libical
 * accepts.
 */
#include "marks/ICalendarErrors.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "marks/ICalendarPropertyNames.h"

// Depth first: the component's own errors come before those of any of its parts.
icalproperty* FirstError(icalcomponent* component) {
  if (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) return error;
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
    if (icalproperty* found = FirstError(c)) return found;
  return nullptr;
}

std::string_view ErrorText(icalproperty* error) {
  const char* text = icalproperty_get_xlicerror(error);
  return text != nullptr ? text : "";
}

std::optional<std::string_view> DatePropertyNamed(std::string_view error) {
  const auto isNameChar = [](char c) { return (c >= 'A' && c <= 'Z') || c == '-'; };
  // Words are runs of capitals and '-', so lower-case letters split them: "Can't" yields only "C".
  // The first word, in text order, that equals an entry of kDateProperties wins.
  for (std::size_t i = 0; i < error.size();) {
    if (!isNameChar(error[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < error.size() && isNameChar(error[end])) ++end;
    const std::string_view word = error.substr(i, end - i);
    for (const std::string_view name : kDateProperties)
      if (word == name) return name;
    i = end;
  }
  return std::nullopt;
}

std::string_view WrittenValue(std::string_view error) {
  constexpr std::string_view kRemoved = "Removing entire property:";
  const std::size_t at = error.find(kRemoved);
  if (at == std::string_view::npos) return error;
  std::string_view value = error.substr(at + kRemoved.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return value;
}

std::optional<icalrecurrencetype> ReadableRule(std::string_view written, std::string& dropped) {
  std::vector<std::string_view> parts;
  // Splitting on ';' with from <= size keeps the last part; ";;" gives an empty part, which is
  // skipped.
  for (std::size_t from = 0; from <= written.size();) {
    const std::size_t end = std::min(written.find(';', from), written.size());
    if (end > from) parts.push_back(written.substr(from, end - from));
    from = end + 1;
  }
  const auto frequency = std::find_if(parts.begin(), parts.end(), [](std::string_view part) {
    // The length above 5 requires a value after "FREQ="; the name is matched in any case.
    return part.size() > 5 && Upper(part[0]) == 'F' && Upper(part[1]) == 'R' && Upper(part[2]) == 'E' &&
           Upper(part[3]) == 'Q' && part[4] == '=';
  });
  if (frequency == parts.end()) return std::nullopt;
  // Moves the first FREQ part to the front, the rest in their order: "UNTL=2019;FREQ=DAILY"
  // becomes "FREQ=DAILY;UNTL=2019".
  std::rotate(parts.begin(), frequency, frequency + 1);
  const auto read = [](const std::string& text) -> std::optional<icalrecurrencetype> {
    // Cleared before each try, since icalerrno keeps the last error set.
    icalerror_clear_errno();
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    if (icalerrno != ICAL_NO_ERROR || rule.freq == ICAL_NO_RECURRENCE) return std::nullopt;
    return rule;
  };
  std::string kept(parts.front());
  std::optional<icalrecurrencetype> rule = read(kept);
  if (!rule) return std::nullopt;
  // Each part is tried on top of those kept so far, so one bad part never costs the parts after
  // it.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string tried = kept + ";" + std::string(parts[i]);
    if (const std::optional<icalrecurrencetype> longer = read(tried)) {
      kept = tried;
      rule = longer;
    } else {
      dropped += (dropped.empty() ? "" : ";") + std::string(parts[i]);
    }
  }
  if (dropped.empty()) return std::nullopt;  // refused for a reason of its own
  // The failed tries set icalerrno; it is cleared so no later libical call reads their error.
  icalerror_clear_errno();
  return rule;
}
