#include "marks/ICalendarMarks.h"

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "marks/LineEnds.h"
#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksError.h"
#include "marks/MarksWarnings.h"
#include "marks/RuleStarts.h"

// Where an event's times land: an all-day date is the same date everywhere;
// a floating time (no zone) is read in the calendar's X-WR-TIMEZONE when it
// names one, else on the viewer's own clock; a UTC time or one with a TZID is
// an instant, placed on the viewer's local date (the process's time zone,
// TZ). A timed event marks every local day it touches, its end excluded; an
// all-day event's DTEND is the day after its last.
//
// The reading is liberal, as calendar programs read: a property libical
// drops is ignored unless the event's dates depend on it, and an event that
// cannot be placed is skipped with a warning while every other event is
// drawn.

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int32_t kLastExpandedYear = 2582;  // libical's recurrence iterator stops after it
// Longer events are cut there: no file needs more, and day arithmetic on the
// length then stays far from overflow.
constexpr std::int64_t kLongestDays = 4'000'000;  // about 11,000 years
// One component may hold this many lines (empty ones left out). libical
// removes a property it cannot read by a walk through the component's list,
// so a component of many broken lines costs the square of their number.
constexpr std::size_t kMaxLinesPerComponent = 10'000;

// The properties an event's dates are made of: when libical drops one of
// them, what is left would be drawn on the wrong days.
constexpr std::string_view kDateProperties[] = {"DTSTART", "DTEND", "DURATION", "RRULE",
                                                 "RDATE",   "EXDATE", "EXRULE", "RECURRENCE-ID"};

// Why an event is left out, as its warning says it.
struct EventSkipped {
  std::string why;
};

// What the parse left out of the text, told as warnings at each placing.
struct ParseNotes {
  std::vector<std::size_t> strayEndLines;  // the first few
  std::size_t strayEnds = 0;
};

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
struct IteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithWord(std::string_view line, std::string_view word) noexcept {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Upper(line[i]) != word[i]) return false;
  return line.size() == word.size() || line[word.size()] == ':' || line[word.size()] == ';';
}

// Days since 1970-01-01 of a year/month/day as libical gives them (checked
// by Exists, or normalised: years 0..10000 at most); std::chrono handles far
// more.
std::int64_t WallDayNumber(const icaltimetype& t) noexcept {
  using namespace std::chrono;
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count();
}

std::int64_t WallSeconds(const icaltimetype& t) noexcept {
  const std::int64_t clock = t.is_date ? 0 : std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
  return WallDayNumber(t) * kSecondsPerDay + clock;
}

// Whether a date or time as written can exist: libical keeps 30 February or
// hour 25 as written and would move it to another day.
bool Exists(const icaltimetype& t) noexcept {
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1) return false;
  if (t.day > icaltime_days_in_month(t.month, t.year)) return false;
  return t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
                       t.second <= 60);  // 60: a leap second
}

std::string WrittenTime(const icaltimetype& t) {
  char text[32];
  if (t.is_date) std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  else std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

bool IsFloating(const icaltimetype& t) noexcept { return t.is_date || t.zone == nullptr; }

// Seconds since the epoch of the instant a time names; a floating time
// counts as if it were UTC, which keeps it comparable with itself.
std::int64_t InstantSeconds(icaltimetype t) noexcept {
  if (!IsFloating(t) && !icaltime_is_utc(t))
    icaltimezone_convert_time(&t, const_cast<icaltimezone*>(t.zone), icaltimezone_get_utc_timezone());
  return WallSeconds(t);
}

// A time moved by a number of seconds on its own wall clock.
icaltimetype Shifted(icaltimetype t, std::int64_t seconds) noexcept {
  seconds = std::clamp<std::int64_t>(seconds, -kLongestDays * kSecondsPerDay, kLongestDays * kSecondsPerDay);
  icaltime_adjust(&t, static_cast<int>(seconds / kSecondsPerDay), 0, 0, static_cast<int>(seconds % kSecondsPerDay));
  return t;
}

// The viewer's date at a moment given as InstantSeconds of a zoned time.
std::optional<CalendarDay> LocalDay(std::int64_t instant) noexcept {
  const auto seconds = static_cast<std::time_t>(instant);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  return MakeCalendarDay(std::int64_t{local.tm_year} + 1900, std::int64_t{local.tm_mon} + 1, local.tm_mday);
}

std::int64_t FloorDays(std::int64_t seconds) noexcept {
  std::int64_t days = seconds / kSecondsPerDay;
  if (seconds % kSecondsPerDay < 0) --days;  // toward minus infinity
  return days;
}

// A duration in seconds, widened before it is added up: libical's own sum is
// a plain int that a long DURATION overflows.
std::int64_t DurationSeconds(const icaldurationtype& d) noexcept {
  const std::int64_t seconds = (std::int64_t{d.weeks} * 7 + d.days) * kSecondsPerDay + std::int64_t{d.hours} * 3600 +
                               std::int64_t{d.minutes} * 60 + d.seconds;  // each term below 2^32 * 604800
  return d.is_neg ? -seconds : seconds;
}

std::int64_t ClampLength(std::int64_t length, bool inDays) noexcept {
  return std::clamp<std::int64_t>(length, inDays ? 1 : 0, inDays ? kLongestDays : kLongestDays * kSecondsPerDay);
}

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

// The first X-LIC-ERROR libical wrote into a component (or its parts) while
// reading it; those stored in the file were renamed before parsing.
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

// The date property a libical error names ("No value for RRULE property",
// "Can't parse as DATE-TIME value in EXDATE property"), or nothing.
std::optional<std::string_view> DatePropertyNamed(std::string_view error) {
  const auto isNameChar = [](char c) { return (c >= 'A' && c <= 'Z') || c == '-'; };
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

// The value an X-LIC-ERROR says was removed ("... Removing entire
// property: FREQ=SOMETIMES"): the text as written in the file, or, when the
// error does not give it, the error itself.
std::string_view WrittenValue(std::string_view error) {
  constexpr std::string_view kRemoved = "Removing entire property:";
  const std::size_t at = error.find(kRemoved);
  if (at == std::string_view::npos) return error;
  std::string_view value = error.substr(at + kRemoved.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return value;
}

// A repeat rule libical refused, with the parts it cannot read left out
// ("UNTL=20191023", "COUNT=-1" beside UNTIL) and named in `dropped`; nothing
// when not even its frequency can be read. Each part is kept when libical
// reads it together with those kept before it, FREQ first.
std::optional<icalrecurrencetype> ReadableRule(std::string_view written, std::string& dropped) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0; from <= written.size();) {
    const std::size_t end = std::min(written.find(';', from), written.size());
    if (end > from) parts.push_back(written.substr(from, end - from));
    from = end + 1;
  }
  const auto frequency = std::find_if(parts.begin(), parts.end(), [](std::string_view part) {
    return part.size() > 5 && Upper(part[0]) == 'F' && Upper(part[1]) == 'R' && Upper(part[2]) == 'E' &&
           Upper(part[3]) == 'Q' && part[4] == '=';
  });
  if (frequency == parts.end()) return std::nullopt;
  std::rotate(parts.begin(), frequency, frequency + 1);
  const auto read = [](const std::string& text) -> std::optional<icalrecurrencetype> {
    icalerror_clear_errno();
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    if (icalerrno != ICAL_NO_ERROR || rule.freq == ICAL_NO_RECURRENCE) return std::nullopt;
    return rule;
  };
  std::string kept(parts.front());
  std::optional<icalrecurrencetype> rule = read(kept);
  if (!rule) return std::nullopt;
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
  icalerror_clear_errno();
  return rule;
}

const char* XPropertyValue(icalcomponent* component, std::string_view name) {
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
    const char* xname = icalproperty_get_x_name(p);
    if (xname != nullptr && std::string_view(xname).size() == name.size() && StartsWithWord(xname, name))
      return icalproperty_get_x(p);
  }
  return nullptr;
}

// One instance of an event: when it starts (its zone attached), the instant
// that is (InstantSeconds of the start, worked out once: a zone's conversion
// is not cheap), how long it lasts, in days for an all-day instance and in
// seconds otherwise, and its text when a change from a later override gives
// it another (else the event's); `from` is the start its series gave it,
// which names it (its RECURRENCE-ID) wherever a change moved it.
struct Instance {
  icaltimetype start;
  std::int64_t instant;
  std::int64_t length;
  const std::string* text = nullptr;
  icaltimetype from;
};

Instance MakeInstance(const icaltimetype& start, std::int64_t length) noexcept {
  return Instance{start, InstantSeconds(start), ClampLength(length, start.is_date), nullptr, start};
}

bool Contains(const std::vector<std::int64_t>& sorted, std::int64_t value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

void SortUnique(std::vector<std::int64_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// A change that an override with RANGE=THISANDFUTURE makes to its instance
// and every later one of its series: the start moved by as much as it moved
// that instance, the length and the text its own.
struct FutureChange {
  icaltimetype from;   // the RECURRENCE-ID, its zone attached
  icaltimetype start;  // the override's own start
  std::int64_t length;
  std::string text;
  bool cancelled;
};

// What the overrides of one series (the events with its UID and a
// RECURRENCE-ID) take out of it.
struct Replaced {
  std::vector<std::int64_t> instants;  // of date-time RECURRENCE-IDs
  std::vector<std::int64_t> wallDays;  // the written date of every RECURRENCE-ID
  std::vector<std::int64_t> dateDays;  // of RECURRENCE-IDs that are dates
  std::vector<FutureChange> changes;   // in file order
};

class CalendarReader final {
public:
  CalendarReader(std::int32_t firstYear, std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget, MarksWarnings& warnings,
                 std::deque<MarkedSpan>& spans)
      : firstDay_(NewYearNumber(firstYear)),
        lastDay_(NewYearNumber(std::int64_t{lastYear} + 1) - 1),
        source_(source),
        reading_(reading),
        budget_(budget),
        warnings_(warnings),
        spans_(spans) {
    const auto years = static_cast<std::size_t>(lastYear - firstYear + 1);  // [1, 9999]
    stepsPerRule_ = reading.stepsPerRule * years;
    stepsLeft_ = reading.stepsPerFile * years;
    // What libical spends stepping through the centuries before it gives up
    // on a rule that meets no date, about a tenth of a second here.
    fruitlessSteps_ = reading.stepsPerRule / 10;
  }

  // With `keep`, the tree is left whole for another reading; else each
  // event is freed once read.
  void Read(icalcomponent* root, bool keep) {
    std::vector<icalcomponent*> events;
    const auto collect = [&](icalcomponent* calendar) {
      calendars_.push_back(calendar);
      for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
           e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back(e);
    };
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
      collect(root);
    } else {
      for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c != nullptr;
           c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        collect(c);
    }
    // Instances moved or cancelled by an event of their own (the same UID
    // with a RECURRENCE-ID) leave their series, wherever in the file (or in
    // which of its calendars) the override stands.
    std::set<icalcomponent*> broken;
    for (icalcomponent* event : events) {
      if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) == nullptr) continue;
      try {
        NoteOverride(event);
      } catch (const EventSkipped& skipped) {
        Warn(event, skipped.why);
        broken.insert(event);
      }
    }
    for (auto& [uid, replaced] : replaced_) {
      SortUnique(replaced.instants);
      SortUnique(replaced.wallDays);
      SortUnique(replaced.dateDays);
    }
    // Each event goes as soon as it is read, so the marks of the next ones
    // fill the memory it held rather than more.
    for (icalcomponent* event : events) {
      StopIfAsked();
      if (!broken.contains(event)) {
        const std::size_t before = spans_.size();
        const std::size_t spent = spent_;
        try {
          ReadEvent(event);
        } catch (const EventSkipped& skipped) {
          spans_.resize(before);
          budget_.Refund(spent_ - spent);
          Warn(event, skipped.why);
        }
      }
      if (keep) continue;
      icalcomponent_remove_component(icalcomponent_get_parent(event), event);
      icalcomponent_free(event);
    }
  }

private:
  [[noreturn]] static void Fail(const std::string& why) { throw EventSkipped{why}; }

  void StopIfAsked() const {
    if (reading_.stopped && reading_.stopped()) throw MarksReadingStopped{};
  }

  void Warn(icalcomponent* event, const std::string& why) {
    const char* summary = icalcomponent_get_summary(event);
    const char* uid = icalcomponent_get_uid(event);
    warnings_.SkippedEvent(summary != nullptr ? summary : "", uid != nullptr ? uid : "", why);
  }

  static icalcomponent* CalendarOf(icalcomponent* component) {
    while (component != nullptr && icalcomponent_isa(component) != ICAL_VCALENDAR_COMPONENT)
      component = icalcomponent_get_parent(component);
    return component;
  }

  // The zone a TZID names, looked up once per calendar and name (libical
  // finds a built-in zone by a walk through all of them); none for a name
  // neither the file nor the platform knows. Fails for a zone the file
  // defines in a way that cannot be followed.
  icaltimezone* LookUp(icalcomponent* calendar, std::string_view tzid) {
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

  // The zone of a TZID parameter; none, said once for each name, for one
  // that is unknown: its times are then read as times without a zone on
  // the viewer's clock, as calendar programs read them.
  icaltimezone* Zone(icalcomponent* calendar, std::string_view tzid) {
    icaltimezone* zone = LookUp(calendar, tzid);
    if (zone == nullptr && unknownZones_.emplace(tzid).second)
      warnings_.Note("the time zone \"" + OneLineTextAtMost(tzid, 60) +
                     "\" is neither defined in the file nor known: its times are read on the viewer's clock");
    return zone;
  }

  icaltimezone* FindZone(icalcomponent* calendar, const std::string& tzid) {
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
  icaltimezone* KnownZone(const std::string& tzid) const {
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

  // The zone a calendar's X-WR-TIMEZONE gives its floating times, once per
  // calendar; none when it names none (said once).
  icaltimezone* FloatingZone(icalcomponent* calendar) {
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

  // A time value of a property, checked, with the zone its TZID names (or
  // the calendar's zone for floating times) attached.
  icaltimetype Resolve(icalcomponent* event, icalproperty* property, icaltimetype value) {
    if (icaltime_is_null_time(value)) return value;
    if (!Exists(value))
      Fail(std::string("has a date that cannot exist (") + icalproperty_kind_to_string(icalproperty_isa(property)) +
           " " + WrittenTime(value) + ")");
    if (value.is_date || icaltime_is_utc(value)) return value;
    value.zone = nullptr;
    icalcomponent* calendar = CalendarOf(event);
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
      const char* text = icalparameter_get_tzid(tzid);
      value.zone = Zone(calendar, text != nullptr ? text : "");
    } else {
      value.zone = FloatingZone(calendar);
    }
    return value;
  }

  static std::int64_t Length(const icaltimetype& start, const icaltimetype& end) {
    if (start.is_date) return WallDayNumber(end) - WallDayNumber(start);
    return InstantSeconds(end) - InstantSeconds(start);
  }

  // The event's date properties that could not be read, as calendar
  // programs take them: an end (DTEND, DURATION) is left to the default
  // length; an empty repeat rule repeats nothing; a rule keeps the parts
  // that can be read (returned, to be expanded beside the event's other
  // rules). Each is told. Any other date property dropped would leave the
  // rest on the wrong days: the event is skipped.
  // Told only when `tell`: an override is read twice, as an override and
  // as an event.
  std::vector<icalrecurrencetype> CheckDateProperties(icalcomponent* event, bool tell = true) {
    // Gathered first: telling reads the summary through the component's one
    // walking position.
    std::vector<icalproperty*> errors;
    for (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); error != nullptr;
         error = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY))
      errors.push_back(error);
    std::vector<icalrecurrencetype> kept;
    for (icalproperty* error : errors) {
      const auto name = DatePropertyNamed(ErrorText(error));
      if (!name) continue;
      const std::string written = OneLineTextAtMost(WrittenValue(ErrorText(error)), 120);
      if (*name == "DTEND" || *name == "DURATION") {
        if (tell) Tell(event, "has a " + std::string(*name) + " that cannot be read (\"" + written +
                        "\"): drawn with the length of an event without one");
        continue;
      }
      if (*name == "RRULE" && written.empty()) {
        if (tell) Tell(event, "has an empty repeat rule (RRULE): drawn once, at its start");
        continue;
      }
      std::string dropped;
      if (*name == "RRULE")
        if (const std::optional<icalrecurrencetype> rule = ReadableRule(WrittenValue(ErrorText(error)), dropped)) {
          if (tell) Tell(event, "has a repeat rule (RRULE) with parts that cannot be read (" + OneLineTextAtMost(dropped, 80) +
                          "): repeated by the rest of it");
          kept.push_back(*rule);
          continue;
        }
      Fail("has a " + std::string(*name) + " that cannot be read (\"" + written + "\")");
    }
    return kept;
  }

  // An event drawn although part of it could not be read.
  void Tell(icalcomponent* event, const std::string& why) {
    const char* summary = icalcomponent_get_summary(event);
    const char* uid = icalcomponent_get_uid(event);
    warnings_.DrawnEvent(summary != nullptr ? summary : "", uid != nullptr ? uid : "", why);
  }

  icaltimetype Start(icalcomponent* event) {
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (startProperty == nullptr) Fail("has no start (DTSTART)");
    const icaltimetype start = Resolve(event, startProperty, icalproperty_get_dtstart(startProperty));
    if (icaltime_is_null_time(start)) Fail("has no start that can be read (DTSTART)");
    return start;
  }

  // In days for an all-day start, else in seconds.
  std::int64_t EventLength(icalcomponent* event, const icaltimetype& start) {
    std::int64_t length = start.is_date ? 1 : 0;
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
      const icaltimetype endTime = Resolve(event, end, icalproperty_get_dtend(end));
      if (!icaltime_is_null_time(endTime)) length = Length(start, endTime);
    } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
      const std::int64_t seconds = DurationSeconds(icalproperty_get_duration(duration));
      length = start.is_date ? seconds / kSecondsPerDay : seconds;
    }
    return ClampLength(length, start.is_date);
  }

  static std::string EventText(icalcomponent* event) {
    const char* summary = icalcomponent_get_summary(event);
    return OneLineTextAtMost(summary != nullptr ? summary : "", kMaxMarkTextBytes);
  }

  void NoteOverride(icalcomponent* event) {
    CheckDateProperties(event, false);
    icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    const icaltimetype from = Resolve(event, id, icalproperty_get_recurrenceid(id));
    if (icaltime_is_null_time(from)) Fail("has a RECURRENCE-ID that cannot be read");
    const char* uid = icalcomponent_get_uid(event);
    Replaced& replaced = replaced_[uid != nullptr ? uid : ""];
    replaced.wallDays.push_back(WallDayNumber(from));
    if (from.is_date) replaced.dateDays.push_back(WallDayNumber(from));
    else replaced.instants.push_back(InstantSeconds(from));
    icalparameter* range = icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER);
    if (range == nullptr || icalparameter_get_range(range) != ICAL_RANGE_THISANDFUTURE) return;
    const bool cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
    const icaltimetype start = cancelled && !icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY)
                                   ? from
                                   : Start(event);
    replaced.changes.push_back(FutureChange{from, start, EventLength(event, start), EventText(event), cancelled});
  }

  // A floating override start read as a wall time beside a zoned series.
  static icaltimetype InZoneOf(icaltimetype t, const icaltimetype& like) {
    if (IsFloating(t) || IsFloating(like) || t.zone == like.zone) return t;
    icaltimezone_convert_time(&t, const_cast<icaltimezone*>(t.zone), const_cast<icaltimezone*>(like.zone));
    t.zone = like.zone;
    return t;
  }

  // The THISANDFUTURE changes of a series by the key its instances are
  // compared with: the date for an all-day series, else the instant.
  static std::vector<std::pair<std::int64_t, const FutureChange*>> ChangesByKey(const Replaced& replaced, bool allDay) {
    std::vector<std::pair<std::int64_t, const FutureChange*>> keyed;
    for (const FutureChange& change : replaced.changes)
      keyed.emplace_back(allDay ? WallDayNumber(change.from) : InstantSeconds(change.from), &change);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keyed;
  }

  // An instance of a series as the last THISANDFUTURE change before it left
  // it; false when that change cancelled it.
  static bool ApplyChanges(const std::vector<std::pair<std::int64_t, const FutureChange*>>& changes, bool allDay,
                           Instance& instance) {
    const std::int64_t key = allDay ? WallDayNumber(instance.start) : instance.instant;
    const auto after = std::lower_bound(changes.begin(), changes.end(), key,
                                        [](const auto& change, std::int64_t k) { return change.first < k; });
    if (after == changes.begin()) return true;
    const FutureChange* last = std::prev(after)->second;
    if (last->cancelled) return false;
    // Moved on the series' own clock: an instance at 10:00 that the change
    // moved to 11:00 stays at 11:00 across a clock change.
    const std::int64_t moved = allDay ? (WallDayNumber(instance.start) - WallDayNumber(last->from)) * kSecondsPerDay
                                      : WallSeconds(instance.start) - WallSeconds(InZoneOf(last->from, instance.start));
    const icaltimetype from = instance.from;
    instance = MakeInstance(Shifted(last->start, moved), last->length);
    instance.text = &last->text;
    instance.from = from;
    return true;
  }

  void Spend() {
    if (!budget_.TrySpend()) Fail("yields " + budget_.Limit() + ", more than a marks file may hold");
    ++spent_;
  }

  void ReadEvent(icalcomponent* event) {
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return;
    // In a scheduling message (a reply, a cancellation) an event without a
    // start is a note about one held elsewhere, not a calendar entry.
    if (icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY) == nullptr) {
      const icalcomponent* calendar = CalendarOf(event);
      icalproperty* method =
          calendar != nullptr ? icalcomponent_get_first_property(const_cast<icalcomponent*>(calendar), ICAL_METHOD_PROPERTY)
                              : nullptr;
      if (method != nullptr && icalproperty_get_method(method) != ICAL_METHOD_PUBLISH) return;
    }
    const std::vector<icalrecurrencetype> readableRules = CheckDateProperties(event);
    const icaltimetype start = Start(event);
    const std::int64_t length = EventLength(event, start);

    // The first instance given for an instant stands; later ones are the same
    // start again (an RDATE repeating the DTSTART, say).
    instances_.clear();
    const auto add = [&](const Instance& instance) {
      Spend();
      instances_.push_back(instance);
    };
    add(MakeInstance(start, length));
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
      Expand(icalproperty_get_rrule(rule), start, length, add);
    for (const icalrecurrencetype& rule : readableRules) Expand(rule, start, length, add);
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
      if (!icaltime_is_null_time(value.time)) {
        add(MakeInstance(Resolve(event, date, value.time), length));
      } else if (!icaltime_is_null_time(value.period.start)) {
        const icaltimetype from = Resolve(event, date, value.period.start);
        const std::int64_t periodLength =
            icaltime_is_null_time(value.period.end)
                ? DurationSeconds(value.period.duration)
                : Length(from, Resolve(event, date, value.period.end));
        add(MakeInstance(from, periodLength));
      }
    }

    const auto earlier = [](const Instance& a, const Instance& b) { return a.instant < b.instant; };
    if (!std::is_sorted(instances_.begin(), instances_.end(), earlier))
      std::stable_sort(instances_.begin(), instances_.end(), earlier);
    instances_.erase(std::unique(instances_.begin(), instances_.end(),
                                 [](const Instance& a, const Instance& b) { return a.instant == b.instant; }),
                     instances_.end());

    std::vector<std::int64_t> excluded;
    std::vector<std::int64_t> excludedDays;  // all-day EXDATEs remove whatever starts on that date
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype value = Resolve(event, date, icalproperty_get_exdate(date));
      if (icaltime_is_null_time(value)) continue;
      if (value.is_date) excludedDays.push_back(WallDayNumber(value));
      else excluded.push_back(InstantSeconds(value));
    }
    SortUnique(excluded);
    SortUnique(excludedDays);
    const bool isOverride = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    const char* uid = icalcomponent_get_uid(event);
    const auto found = replaced_.find(std::string_view(uid != nullptr ? uid : ""));
    const Replaced* replaced = !isOverride && found != replaced_.end() ? &found->second : nullptr;
    const auto changes = replaced != nullptr ? ChangesByKey(*replaced, start.is_date)
                                             : std::vector<std::pair<std::int64_t, const FutureChange*>>{};

    const std::string text = EventText(event);
    const bool repeats = !readableRules.empty() || icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
                         icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr;
    const Occurrences occurrences{Details(event, start, repeats), isOverride ? OverrideId(event) : std::string()};
    // An instance that lands on the same days as the one before adds nothing
    // (an hourly event marks each day once).
    std::optional<std::pair<CalendarDay, CalendarDay>> placed;
    for (Instance instance : instances_) {
      if (Contains(excluded, instance.instant) || Contains(excludedDays, WallDayNumber(instance.start))) continue;
      if (replaced != nullptr) {
        // An all-day series is matched by date: Exchange names a moved day
        // of one by a date-time at its midnight in some zone.
        const bool moved = start.is_date ? Contains(replaced->wallDays, WallDayNumber(instance.start))
                                         : Contains(replaced->instants, instance.instant) ||
                                               Contains(replaced->dateDays, WallDayNumber(instance.start));
        if (moved || !ApplyChanges(changes, start.is_date, instance)) continue;
      }
      Place(instance, instance.text != nullptr ? *instance.text : text, occurrences, placed);
    }
  }

  // The steps a rule's expansion spends, counted from the wall time the
  // iterator has reached: an iterator steps through every interval of its
  // frequency, matching or not.
  static std::int64_t StepSeconds(const icalrecurrencetype& rule) noexcept {
    const std::int64_t interval = std::max<std::int64_t>(1, rule.interval);
    switch (rule.freq) {
      case ICAL_SECONDLY_RECURRENCE: return interval;
      case ICAL_MINUTELY_RECURRENCE: return 60 * interval;
      case ICAL_HOURLY_RECURRENCE: return 3600 * interval;
      case ICAL_DAILY_RECURRENCE: return kSecondsPerDay * interval;
      case ICAL_WEEKLY_RECURRENCE: return 7 * kSecondsPerDay * interval;
      case ICAL_MONTHLY_RECURRENCE: return 28 * kSecondsPerDay * interval;
      default: return 365 * kSecondsPerDay * interval;
    }
  }

  static bool NarrowsDays(const icalrecurrencetype& rule) noexcept {
    return Entries(rule.by_month) + Entries(rule.by_month_day) + Entries(rule.by_year_day) + Entries(rule.by_week_no) +
               Entries(rule.by_day) >
           0;
  }

  void SpendSteps(std::size_t steps, std::size_t& ruleSteps) {
    if (steps > stepsLeft_) {
      stepsLeft_ = 0;
      Fail("has a repeat rule (RRULE) that spends what is left of the file's step budget");
    }
    stepsLeft_ -= steps;
    ruleSteps += steps;
    if (ruleSteps > stepsPerRule_)
      Fail("has a repeat rule (RRULE) that spends its budget of " + std::to_string(stepsPerRule_) +
           " steps before it ends within the years shown");
  }

  // Whether a rule's dates are met in every month it allows, as plain
  // weekdays, or days up to the 28th, are: the common case, known without
  // asking libical.
  static bool MeetsEveryMonth(const icalrecurrencetype& rule) noexcept {
    if (Entries(rule.by_year_day) + Entries(rule.by_week_no) > 0) return false;
    const std::size_t days = Entries(rule.by_day), monthDays = Entries(rule.by_month_day);
    if (days > 0 && monthDays > 0) return false;
    for (std::size_t i = 0; i < days; ++i)
      if (icalrecurrencetype_day_position(rule.by_day[i]) != 0) return false;
    for (std::size_t i = 0; i < monthDays; ++i)
      if (rule.by_month_day[i] == 0 || rule.by_month_day[i] < -28 || rule.by_month_day[i] > 28) return false;
    return true;
  }

  // Whether a rule's dates can be met at all. libical steps through every
  // interval until the next match, even through centuries when there is
  // none (BYMONTH=2;BYMONTHDAY=30), inside one call that no budget can stop;
  // a yearly rule with the same dates shows, cheaply, whether there is one.
  bool MeetsSomeDate(const icalrecurrencetype& rule, const icaltimetype& start, std::size_t& ruleSteps) {
    icalrecurrencetype yearly;
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    std::copy(std::begin(rule.by_month), std::end(rule.by_month), std::begin(yearly.by_month));
    std::copy(std::begin(rule.by_month_day), std::end(rule.by_month_day), std::begin(yearly.by_month_day));
    std::copy(std::begin(rule.by_year_day), std::end(rule.by_year_day), std::begin(yearly.by_year_day));
    std::copy(std::begin(rule.by_week_no), std::end(rule.by_week_no), std::begin(yearly.by_week_no));
    std::copy(std::begin(rule.by_day), std::end(rule.by_day), std::begin(yearly.by_day));
    icaltimetype day = start;
    day.is_date = 1;
    day.zone = nullptr;
    const std::unique_ptr<icalrecur_iterator, IteratorFree> probe(icalrecur_iterator_new(yearly, day));
    const bool met = probe && !icaltime_is_null_time(icalrecur_iterator_next(probe.get()));
    if (!met) SpendSteps(fruitlessSteps_, ruleSteps);
    return met;
  }

  // The starts a rule yields from the first that may touch the years read
  // to the first past them.
  template <typename Add>
  void Expand(const icalrecurrencetype& rule, const icaltimetype& start, std::int64_t length, const Add& add) {
    if (rule.freq == ICAL_NO_RECURRENCE) Fail("has a repeat rule (RRULE) that cannot be read");
    if (!icaltime_is_null_time(rule.until) && !Exists(rule.until))
      Fail("has a repeat rule (RRULE) whose end cannot exist (UNTIL=" + WrittenTime(rule.until) + ")");
    const std::int64_t lengthDays = start.is_date ? length : length / kSecondsPerDay + 1;
    const std::int64_t earliest = firstDay_ - 2 - lengthDays;  // a zone moves a start by at most a day
    if (!icaltime_is_null_time(rule.until) && WallDayNumber(rule.until) < earliest) return;

    // Finding out that a rule meets no date costs libical that much: a
    // file that cannot pay for it any more expands no rule.
    if (stepsLeft_ < fruitlessSteps_) Fail("has a repeat rule (RRULE) the file's step budget has nothing left for");
    std::size_t ruleSteps = 0;
    if (NarrowsDays(rule)) {
      // By the second or minute, the steps between two matching days can
      // run into the millions inside one call of libical's.
      if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE)
        Fail("has a repeat rule (RRULE) by the minute or second on chosen dates, too costly to expand");
      if (rule.freq != ICAL_YEARLY_RECURRENCE && !MeetsEveryMonth(rule) && !MeetsSomeDate(rule, start, ruleSteps))
        Fail("has a repeat rule (RRULE) that meets no date");
    }
    std::optional<icaltimetype> from;
    if (rule.count == 0 && WallDayNumber(start) < earliest) {
      from = start;
      const CalendarDay day = DayFromNumber(earliest);
      from->year = static_cast<int>(day.year());
      from->month = static_cast<int>(static_cast<unsigned>(day.month()));
      from->day = static_cast<int>(static_cast<unsigned>(day.day()));
    }
    RuleStarts starts(rule, start, from ? &*from : nullptr, lastDay_ + 2);
    if (!starts.Expandable()) {
      SpendSteps(fruitlessSteps_, ruleSteps);
      Fail("has a repeat rule (RRULE) whose dates cannot be worked out");
    }
    icaltimetype reached = from.value_or(start);
    const std::int64_t stepSeconds = StepSeconds(rule);
    for (icaltimetype next = starts.Next(); !icaltime_is_null_time(next); next = starts.Next()) {
      StopIfAsked();
      const std::int64_t walked = std::max<std::int64_t>(0, WallSeconds(next) - WallSeconds(reached));
      SpendSteps(static_cast<std::size_t>(std::max<std::int64_t>(1, walked / stepSeconds)), ruleSteps);
      reached = next;
      if (WallDayNumber(next) > lastDay_ + 2) return;
      next.zone = start.zone;
      next.is_date = start.is_date;
      if (WallDayNumber(next) >= earliest) add(MakeInstance(next, length));
    }
    // libical yields nothing after its last year: a rule still running then
    // would silently lose its marks in the years beyond.
    const bool endsInTime = rule.count != 0 || (!icaltime_is_null_time(rule.until) &&
                                                rule.until.year <= kLastExpandedYear);
    if (!endsInTime && lastDay_ > (NewYearNumber(std::int64_t{kLastExpandedYear} + 1) - 1))
      Fail("repeats past " + std::to_string(kLastExpandedYear) + ", the last year whose repeats can be worked out");
  }

  // What an event's occurrences share: its details, and the RECURRENCE-ID
  // of an event that replaces one occurrence of a series.
  struct Occurrences {
    std::shared_ptr<const MarkedEvent> details;
    std::string overrideId;
  };

  std::shared_ptr<const MarkedEvent> Details(icalcomponent* event, const icaltimetype& start, bool repeats) {
    auto details = std::make_shared<MarkedEvent>();
    const char* uid = icalcomponent_get_uid(event);
    details->uid = uid != nullptr ? uid : "";
    const char* location = icalcomponent_get_location(event);
    details->location = OneLineTextAtMost(location != nullptr ? location : "", kMaxMarkTextBytes);
    details->allDay = start.is_date;
    details->floating = IsFloating(start);
    details->repeats = repeats;
    details->isOverride = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    if (!start.is_date) {
      icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
      icalparameter* tzid = property != nullptr ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
      const char* written = tzid != nullptr ? icalparameter_get_tzid(tzid) : nullptr;
      details->zone = written != nullptr ? written : icaltime_is_utc(start) ? "UTC" : "";
    }
    details->calendarName = CalendarName(CalendarOf(event));
    return details;
  }

  // A calendar's own name, once per calendar.
  const std::string& CalendarName(icalcomponent* calendar) {
    const auto found = calendarNames_.find(calendar);
    if (found != calendarNames_.end()) return found->second;
    const char* name = calendar != nullptr ? XPropertyValue(calendar, "X-WR-CALNAME") : nullptr;
    return calendarNames_.emplace(calendar, OneLineTextAtMost(name != nullptr ? name : "", kMaxMarkTextBytes))
        .first->second;
  }

  static std::string OverrideId(icalcomponent* event) {
    icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    return id != nullptr ? WrittenId(icalproperty_get_recurrenceid(id)) : std::string();
  }

  // A start as a RECURRENCE-ID writes it.
  static std::string WrittenId(const icaltimetype& t) {
    return WrittenTime(t) + (!t.is_date && icaltime_is_utc(t) ? "Z" : "");
  }

  void Place(const Instance& instance, const std::string& text, const Occurrences& occurrences,
             std::optional<std::pair<CalendarDay, CalendarDay>>& placed) {
    const std::int64_t firstDrawable = NewYearNumber(1);
    const std::int64_t lastDrawable = NewYearNumber(10000) - 1;
    std::int64_t first = 0, last = 0;  // days since 1970-01-01
    if (instance.start.is_date) {
      first = WallDayNumber(instance.start);
      last = first + std::max<std::int64_t>(1, instance.length) - 1;
    } else if (IsFloating(instance.start)) {
      const std::int64_t begin = WallSeconds(instance.start);
      first = FloorDays(begin);
      last = FloorDays(begin + std::max<std::int64_t>(0, instance.length - 1));  // the end itself is not part
    } else {
      const std::int64_t end = instance.instant + std::max<std::int64_t>(0, instance.length - 1);
      const std::optional<CalendarDay> firstDay = LocalDay(instance.instant);
      if (!firstDay) return;
      first = DayNumber(*firstDay);
      const std::optional<CalendarDay> lastDay = FloorDays(end) >= lastDrawable ? std::nullopt : LocalDay(end);
      last = lastDay ? DayNumber(*lastDay) : lastDrawable + 1;
    }
    if (last < firstDay_ || first > lastDay_ || first < firstDrawable) return;
    // An event that lasts past any year a sheet can show (a DURATION of
    // millennia) ends with the years read.
    if (last > lastDrawable) last = lastDay_;
    const CalendarDay from = DayFromNumber(first), to = DayFromNumber(last);
    if (placed && placed->first == from && placed->second == to) return;
    placed.emplace(from, to);
    MarkedSpan span{from, to, text, source_};
    if (!instance.start.is_date) {
      span.start = IsFloating(instance.start) ? WallSeconds(instance.start) : instance.instant;
      span.end = span.start + std::max<std::int64_t>(0, instance.length);
    }
    if (occurrences.details->isOverride) span.recurrenceId = occurrences.overrideId;
    else if (occurrences.details->repeats) span.recurrenceId = WrittenId(instance.from);
    span.event = occurrences.details;
    spans_.push_back(std::move(span));
  }

  std::int64_t firstDay_, lastDay_;
  std::size_t source_;
  const MarksReading& reading_;
  MarkBudget& budget_;
  MarksWarnings& warnings_;
  std::deque<MarkedSpan>& spans_;
  std::size_t stepsPerRule_ = 0, stepsLeft_ = 0, fruitlessSteps_ = 0;
  std::size_t spent_ = 0;  // marks spent, so far, by the events read
  std::vector<icalcomponent*> calendars_;
  std::map<std::string, Replaced, std::less<>> replaced_;  // by UID
  struct FoundZone {
    icaltimezone* zone = nullptr;  // none for an unknown name
    std::string why;               // why a zone the file defines cannot be followed
  };
  std::map<icalcomponent*, std::map<std::string, FoundZone, std::less<>>> zones_;  // by calendar, then TZID
  std::map<icalcomponent*, icaltimezone*> floatingZones_;                           // by calendar
  std::map<icalcomponent*, std::string> calendarNames_;                             // by calendar
  std::set<std::string, std::less<>> unknownZones_;                                 // said once each
  std::vector<Instance> instances_;  // the event being read; kept to reuse its memory
};

// Hands libical the text a line at a time, as icalparser_parse_string does,
// without a copy of the whole file to end it with a NUL. The text's lines end
// in line feeds alone (WithLineFeeds); a line longer than libical's buffer is
// handed over in pieces, the line's end found once for all of them. On the
// way:
// - an X-LIC-ERROR stored in the file, a note another libical program left,
//   is renamed so that it is not taken for a fault of this reading;
// - a property with an empty value (valid, and common: DESCRIPTION:) is
//   left out, as libical would drop it, without libical's walk through the
//   component's list that drops it, unless it is a date property, which the
//   reader must see was dropped; so is an empty line, which holds nothing;
// - an END that closes nothing (no BEGIN is open) is left out and noted, as
//   libical would leave it out after printing a message of its own;
// - a component of more than kMaxLinesPerComponent lines stops the reading.
struct LineSource {
  std::string_view rest;
  std::size_t nextFeed = 0;  // where the next line feed is, from the start of rest; npos for none
  bool atLineStart = true;
  std::size_t line = 1;               // of the text, at the start of rest
  std::size_t linesInComponent = 0;   // since the last BEGIN or END
  std::size_t overflowLine = 0;       // the line that stopped the reading; 0 for none
  std::size_t open = 0;               // components begun and not ended
  ParseNotes notes;
};

// The first `n` bytes of the line at the start of `rest`, its folds undone:
// enough to tell a BEGIN or an END folded inside its name.
std::string LineHead(std::string_view rest, std::size_t n) {
  std::string head;
  for (std::size_t i = 0; i < rest.size() && head.size() < n; ++i) {
    if (rest[i] != '\n') {
      head += rest[i];
      continue;
    }
    if (i + 1 == rest.size() || (rest[i + 1] != ' ' && rest[i + 1] != '\t')) break;
    ++i;  // the fold's space or tab
  }
  return head;
}

// Where `physical`'s value starts: after the first colon outside quotes.
bool HasEmptyValue(std::string_view physical) {
  bool quoted = false;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    if (physical[i] == '"') quoted = !quoted;
    else if (physical[i] == ':' && !quoted) return i + 1 == physical.size();
  }
  return false;
}

bool NamesDateProperty(std::string_view physical) {
  return std::any_of(std::begin(kDateProperties), std::end(kDateProperties),
                     [&](std::string_view name) { return StartsWithWord(physical, name); });
}

void Consume(LineSource& source, std::size_t length) {
  source.rest.remove_prefix(length);
  // Searched again only once the feed found is used up: a file without line
  // feeds is not searched to its end for every piece.
  if (source.nextFeed != std::string_view::npos) {
    source.nextFeed = length <= source.nextFeed ? source.nextFeed - length : source.rest.find('\n');
  }
}

// Leaves out the line at the start of the text, its folds with it.
void SkipLine(LineSource& source) {
  do {
    Consume(source, source.nextFeed != std::string_view::npos ? source.nextFeed + 1 : source.rest.size());
    ++source.line;
  } while (!source.rest.empty() && (source.rest.front() == ' ' || source.rest.front() == '\t'));
}

char* NextLine(char* line, std::size_t size, void* data) {
  LineSource& source = *static_cast<LineSource*>(data);
  if (size < 2 || source.overflowLine != 0) return nullptr;
  for (;;) {
    std::string_view& rest = source.rest;
    if (rest.empty()) return nullptr;
    std::size_t length = source.nextFeed != std::string_view::npos ? source.nextFeed + 1 : rest.size();
    const bool startsProperty = source.atLineStart && rest.front() != ' ' && rest.front() != '\t';
    if (startsProperty) {
      std::string_view physical = rest.substr(0, length);
      if (physical.back() == '\n') physical.remove_suffix(1);
      const bool continued = length < rest.size() && (rest[length] == ' ' || rest[length] == '\t');
      if (!continued && physical.size() < size && (physical.empty() || (HasEmptyValue(physical) &&
                                                                        !NamesDateProperty(physical)))) {
        Consume(source, length);
        ++source.line;
        continue;
      }
      // libical counts a BEGIN or an END only with a value or a parameter.
      const std::string head = LineHead(rest, 6);
      const auto is = [&](std::string_view word) { return StartsWithWord(head, word) && head.size() > word.size(); };
      if (is("END") && source.open == 0) {
        ParseNotes& notes = source.notes;
        if (notes.strayEndLines.size() < kShownWarningsPerFile) notes.strayEndLines.push_back(source.line);
        ++notes.strayEnds;
        SkipLine(source);
        continue;
      }
      if (is("BEGIN") || is("END")) {
        source.open = is("BEGIN") ? source.open + 1 : source.open - 1;
        source.linesInComponent = 0;
      } else if (++source.linesInComponent > kMaxLinesPerComponent) {
        source.overflowLine = source.line;
        return nullptr;
      }
    }
    length = std::min(length, size - 1);
    std::memcpy(line, rest.data(), length);
    line[length] = '\0';
    constexpr std::string_view kStored = "X-LIC-ERROR";
    if (startsProperty && length > kStored.size() && StartsWithWord(std::string_view(line, length), kStored))
      std::memcpy(line + 6, "STORE", 5);  // X-LIC-STORE, a property like any other of its kind
    source.atLineStart = line[length - 1] == '\n';
    if (source.atLineStart) ++source.line;
    Consume(source, length);
    return line;
  }
}

// The tree of the text, or null when libical reads none; `overflowLine` set
// when a component was too long to read.
icalcomponent* Parse(std::string_view text, std::size_t& overflowLine, ParseNotes& notes) {
  const std::unique_ptr<icalparser, decltype(&icalparser_free)> parser(icalparser_new(), &icalparser_free);
  if (!parser) return nullptr;
  std::string storage;
  text = WithLineFeeds(text, storage);
  LineSource source;
  source.rest = text;
  source.nextFeed = text.find('\n');
  icalparser_set_gen_data(parser.get(), &source);
  const icalerrorstate was = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
  icalcomponent* root = icalparser_parse(parser.get(), NextLine);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, was);
  overflowLine = source.overflowLine;
  notes = std::move(source.notes);
  return root;
}

// The tree of a text that holds a calendar, and what was left out of it;
// throws MarksError for one that holds none.
std::unique_ptr<icalcomponent, ComponentFree> ParseCalendar(std::string_view text, const std::string& name,
                                                            ParseNotes& notes) {
  if (text.find('\0') != std::string_view::npos) throw MarksError(name + ": a NUL byte in an iCalendar file");
  icalerror_set_errors_are_fatal(0);
  std::size_t overflowLine = 0;
  std::unique_ptr<icalcomponent, ComponentFree> root(Parse(text, overflowLine, notes));
  if (overflowLine != 0)
    throw MarksError(name + ":" + std::to_string(overflowLine) + ": more than " +
                     std::to_string(kMaxLinesPerComponent) + " lines in one component; a marks file may not hold more");
  if (!root) throw MarksError(name + ": no calendar can be read from it");
  const icalcomponent_kind kind = icalcomponent_isa(root.get());
  if (kind != ICAL_VCALENDAR_COMPONENT &&
      (kind != ICAL_XROOT_COMPONENT || !icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)))
    throw MarksError(name + ": no VCALENDAR in it");
  return root;
}

// Tells, at each placing, what the parse left out.
void Tell(const ParseNotes& notes, MarksWarnings& warnings) {
  for (const std::size_t line : notes.strayEndLines) warnings.SkippedLine(line, "an END with no BEGIN before it");
  warnings.CountMore(notes.strayEnds - notes.strayEndLines.size());
}

void MoveInto(std::deque<MarkedSpan>& found, std::vector<MarkedSpan>& spans) {
  spans.reserve(spans.size() + found.size());
  std::move(found.begin(), found.end(), std::back_inserter(spans));
}

}  // namespace

struct ParsedICalendar::Tree {
  ParseNotes notes;
  std::unique_ptr<icalcomponent, ComponentFree> root;
};

ParsedICalendar::ParsedICalendar(std::string_view text, const std::string& name) : tree_(std::make_unique<Tree>()) {
  tree_->root = ParseCalendar(text, name, tree_->notes);
}

ParsedICalendar::~ParsedICalendar() = default;

void ParsedICalendar::Place(std::int32_t firstYear, std::int32_t lastYear, std::size_t source,
                            const MarksReading& reading, MarkBudget& budget, MarksWarnings& warnings,
                            std::vector<MarkedSpan>& spans) {
  const std::lock_guard lock(mutex_);
  Tell(tree_->notes, warnings);
  std::deque<MarkedSpan> found;
  CalendarReader(firstYear, lastYear, source, reading, budget, warnings, found).Read(tree_->root.get(), true);
  MoveInto(found, spans);
}

void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget,
                   MarksWarnings& warnings, std::vector<MarkedSpan>& spans) {
  // The marks are gathered in pieces and the tree is freed before they are
  // handed over: the tree is the largest thing reading holds, and a growing
  // vector beside it would briefly hold its marks twice.
  std::deque<MarkedSpan> found;
  {
    ParseNotes notes;
    const std::unique_ptr<icalcomponent, ComponentFree> root = ParseCalendar(text, name, notes);
    Tell(notes, warnings);
    CalendarReader(firstYear, lastYear, source, reading, budget, warnings, found).Read(root.get(), false);
  }
  MoveInto(found, spans);
}
