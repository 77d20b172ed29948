/*
 * Looks up a component's X- property by its name, written in any case, against a name given in
 * capitals.
 */
#include "marks/ICalendarPropertyNames.h"

#include <string_view>

const char* XPropertyValue(icalcomponent* component, std::string_view name) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
    const char* xname = icalproperty_get_x_name(p);
    // Equal sizes make it a whole-name match.
    if (xname != nullptr && std::string_view(xname).size() == name.size() && StartsWithWord(xname, name))
      return icalproperty_get_x(p);
  }
  return nullptr;
}
