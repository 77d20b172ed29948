#include "marks/ICalendarZones.h"

#include <string>

#include "marks/EventSkipped.h"
#include "marks/ICalendarErrors.h"
#include "marks/ICalendarPropertyNames.h"
#include "marks/MarkText.h"
#include "marks/MarksReading.h"
#include "marks/MarksWarnings.h"
#include "marks/SimpleRecurrence.h"

namespace {

[[noreturn]] void Fail(const std::string& why) { throw EventSkipped{why}; }

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/') return false;
  for (const char c : name) {
    const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '+' || c == '/';
    if (!fits) return false;
  }
  return name.find("//") == std::string_view::npos && !name.starts_with("..") && name.find("/.") == std::string_view::npos;
}

// A zone defined in the file changes a few times a year by yearly rules;
// anything faster would make libical expand millions of changes before a
// single conversion.
bool ChangesYearly(icalcomponent* zone) {
  for (icalcomponent* part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part != nullptr;
       part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
    for (icalproperty* rule = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype r = icalproperty_get_rrule(rule);
      // Lotus Notes names the hour and minute of each change
      // (BYHOUR=2;BYMINUTE=0): one of each is still one change a year.
      if (r.freq != ICAL_YEARLY_RECURRENCE || Entries(r.by_second) > 1 || Entries(r.by_minute) > 1 ||
          Entries(r.by_hour) > 1 || Entries(r.by_year_day) + Entries(r.by_week_no) > 0)
        return false;
      if (Entries(r.by_month) > 1 || Entries(r.by_month_day) > 7 || Entries(r.by_day) > 1) return false;
    }
  }
  return true;
}

}  // namespace

// The zone a TZID names, looked up once per calendar and name (libical
// finds a built-in zone by a walk through all of them); none for a name
// neither the file nor the platform knows. Fails for a zone the file
// defines in a way that cannot be followed.
icaltimezone* ICalendarZones::LookUp(icalcomponent* calendar, std::string_view tzid) {
  auto& known = zones_[calendar];
  if (const auto found = known.find(tzid); found != known.end()) {
    if (!found->second.why.empty()) Fail(found->second.why);
    return found->second.zone;
  }
  FoundZone found;
  try {
    found.zone = FindZone(calendar, std::string(tzid));
  } catch (const EventSkipped& skipped) {
    found.why = skipped.why;
  }
  known.emplace(tzid, found);
  if (!found.why.empty()) Fail(found.why);
  return found.zone;
}

icaltimezone* ICalendarZones::Zone(icalcomponent* calendar, std::string_view tzid) {
  icaltimezone* zone = LookUp(calendar, tzid);
  if (zone == nullptr && unknownZones_.emplace(tzid).second)
    warnings_.Note("the time zone \"" + OneLineTextAtMost(tzid, 60) +
                   "\" is neither defined in the file nor known: its times are read on the viewer's clock");
  return zone;
}

icaltimezone* ICalendarZones::FindZone(icalcomponent* calendar, const std::string& tzid) {
  // The event's own calendar first, then the file's others.
  std::vector<icalcomponent*> order{calendar};
  for (icalcomponent* c : calendars_)
    if (c != calendar) order.push_back(c);
  for (icalcomponent* c : order) {
    if (c == nullptr) continue;
    if (icaltimezone* zone = icalcomponent_get_timezone(c, tzid.c_str())) {
      icalcomponent* definition = icaltimezone_get_component(zone);
      if (icalproperty* error = FirstError(definition))
        Fail("uses the time zone \"" + OneLineTextAtMost(tzid, 60) + "\", whose definition (VTIMEZONE) cannot be read (" +
             OneLineTextAtMost(ErrorText(error), 80) + ")");
      if (!ChangesYearly(definition))
        Fail("uses the time zone \"" + OneLineTextAtMost(tzid, 60) + "\", which changes more often than yearly");
      return zone;
    }
  }
  return KnownZone(tzid);
}

// A zone by name: an IANA name, one behind a prefix ("/mozilla.org/
// 20050126_1/Europe/Berlin", "/freeassociation.sourceforge.net/Tzfile/
// Europe/Lisbon": the longest tail that names a zone), or another name the
// platform knows (a Windows name).
icaltimezone* ICalendarZones::KnownZone(const std::string& tzid) const {
  std::string_view name = tzid;
  if (IsZoneName(name))
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.c_str())) return zone;
  if (name.starts_with('/')) {
    for (std::size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
      const std::string_view tail = name.substr(slash + 1);
      if (!IsZoneName(tail)) continue;
      if (icaltimezone* zone = icaltimezone_get_builtin_timezone(std::string(tail).c_str())) return zone;
    }
  }
  if (reading_.zoneAlias && name.size() <= 128) {
    const std::string alias = reading_.zoneAlias(name);
    if (IsZoneName(alias))
      if (icaltimezone* zone = icaltimezone_get_builtin_timezone(alias.c_str())) return zone;
  }
  return nullptr;
}

icaltimezone* ICalendarZones::FloatingZone(icalcomponent* calendar) {
  if (const auto found = floatingZones_.find(calendar); found != floatingZones_.end()) return found->second;
  icaltimezone* zone = nullptr;
  if (const char* name = calendar != nullptr ? XPropertyValue(calendar, "X-WR-TIMEZONE") : nullptr) {
    try {
      zone = LookUp(calendar, name);
    } catch (const EventSkipped&) {
    }
    if (zone == nullptr) {
      warnings_.Note("X-WR-TIMEZONE names no known time zone (\"" + OneLineTextAtMost(name, 60) +
                     "\"): its times without a zone are read on the viewer's clock");
    }
  }
  floatingZones_.emplace(calendar, zone);
  return zone;
}
