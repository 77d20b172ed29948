#include "marks/ICalendarMarks.h"

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksError.h"

// Where an event's times land: an all-day date is the same date everywhere;
// a floating time (no zone) is read on the viewer's own clock; a UTC time or
// one with a TZID is an instant, placed on the viewer's local date (the
// process's time zone, TZ). A timed event marks every local day it touches,
// its end excluded; an all-day event's DTEND is the day after its last.

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
struct IteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// Days since 1970-01-01 of a year/month/day as libical gives them
// (normalised, years 0..10000 at most); std::chrono handles far more.
std::int64_t WallDayNumber(const icaltimetype& t) noexcept {
  using namespace std::chrono;
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count();
}

std::int64_t WallSeconds(const icaltimetype& t) noexcept {
  const std::int64_t clock = t.is_date ? 0 : std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
  return WallDayNumber(t) * kSecondsPerDay + clock;
}

bool IsFloating(const icaltimetype& t) noexcept { return t.is_date || t.zone == nullptr; }

// Seconds since the epoch of the instant a time names; a floating time
// counts as if it were UTC, which keeps it comparable with itself.
std::int64_t InstantSeconds(icaltimetype t) noexcept {
  if (!IsFloating(t) && !icaltime_is_utc(t))
    icaltimezone_convert_time(&t, const_cast<icaltimezone*>(t.zone), icaltimezone_get_utc_timezone());
  return WallSeconds(t);
}

// The viewer's date at a moment given as InstantSeconds of a zoned time.
std::optional<CalendarDay> LocalDay(std::int64_t instant) noexcept {
  const auto seconds = static_cast<std::time_t>(instant);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  return MakeCalendarDay(std::int64_t{local.tm_year} + 1900, std::int64_t{local.tm_mon} + 1, local.tm_mday);
}

std::optional<CalendarDay> DayOfWallSeconds(std::int64_t seconds) noexcept {
  std::int64_t days = seconds / kSecondsPerDay;
  if (seconds % kSecondsPerDay < 0) --days;  // toward minus infinity
  if (days < DayNumber(CalendarDay{1, 1, 1}) || days > DayNumber(CalendarDay{9999, 12, 31})) return std::nullopt;
  return DayFromNumber(days);
}

// One instance of an event: when it starts (its zone attached) and how long
// it lasts, in days for an all-day instance and in seconds otherwise.
struct Instance {
  icaltimetype start;
  std::int64_t length;
};

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/') return false;
  for (const char c : name) {
    const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '+' || c == '/';
    if (!fits) return false;
  }
  return name.find("//") == std::string_view::npos && !name.starts_with("..") && name.find("/.") == std::string_view::npos;
}

// A zone defined in the file changes by yearly rules; anything faster would
// make libical expand millions of changes before a single conversion.
bool ChangesYearly(icalcomponent* zone) {
  for (icalcomponent* part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part != nullptr;
       part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
    for (icalproperty* rule = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
      if (icalproperty_get_rrule(rule).freq != ICAL_YEARLY_RECURRENCE) return false;
    }
  }
  return true;
}

class CalendarReader final {
public:
  CalendarReader(const std::string& name, std::int32_t firstYear, std::int32_t lastYear, std::size_t source,
                 MarkBudget& budget, std::vector<MarkedSpan>& spans)
      : name_(name),
        firstDay_(DayNumber(CalendarDay{firstYear, 1, 1})),
        lastDay_(DayNumber(CalendarDay{lastYear, 12, 31})),
        source_(source),
        budget_(budget),
        spans_(spans) {}

  void Read(icalcomponent* root) {
    std::vector<icalcomponent*> events;
    const auto collect = [&](icalcomponent* calendar) {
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
    // with a RECURRENCE-ID) leave their series.
    for (icalcomponent* event : events) {
      icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
      if (id == nullptr) continue;
      const char* uid = icalcomponent_get_uid(event);
      replaced_[uid ? uid : ""].insert(InstantSeconds(Resolve(event, id, icalproperty_get_recurrenceid(id))));
    }
    for (icalcomponent* event : events) ReadEvent(event);
  }

private:
  [[noreturn]] void Fail(icalcomponent* event, const std::string& why) const {
    const char* summary = icalcomponent_get_summary(event);
    throw MarksError(name_ + ": event \"" + OneLineText(summary ? summary : "") + "\" " + why);
  }

  icaltimezone* Zone(icalcomponent* event, const std::string& tzid) {
    for (icalcomponent* c = icalcomponent_get_parent(event); c != nullptr; c = icalcomponent_get_parent(c)) {
      if (icaltimezone* zone = icalcomponent_get_timezone(c, tzid.c_str())) {
        if (!ChangesYearly(icaltimezone_get_component(zone)))
          Fail(event, "uses the time zone \"" + tzid + "\", which changes more often than yearly");
        return zone;
      }
    }
    std::string_view location = tzid;
    for (const std::string_view prefix : {"/freeassociation.sourceforge.net/Tzfile/", "/freeassociation.sourceforge.net/"})
      if (location.starts_with(prefix)) location.remove_prefix(prefix.size());
    if (IsZoneName(location)) {
      if (icaltimezone* zone = icaltimezone_get_builtin_timezone(std::string(location).c_str())) return zone;
    }
    Fail(event, "names an unknown time zone \"" + OneLineText(tzid) + "\"");
  }

  // A time value of a property, with the zone its TZID names attached.
  icaltimetype Resolve(icalcomponent* event, icalproperty* property, icaltimetype value) {
    if (icaltime_is_null_time(value) || value.is_date || icaltime_is_utc(value)) return value;
    value.zone = nullptr;
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
      const char* text = icalparameter_get_tzid(tzid);
      value.zone = Zone(event, text ? text : "");
    }
    return value;
  }

  std::int64_t Length(const icaltimetype& start, const icaltimetype& end) const {
    if (start.is_date) return std::max<std::int64_t>(1, WallDayNumber(end) - WallDayNumber(start));
    return std::max<std::int64_t>(0, InstantSeconds(end) - InstantSeconds(start));
  }

  void ReadEvent(icalcomponent* event) {
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (startProperty == nullptr) Fail(event, "has no start (DTSTART)");
    const icaltimetype start = Resolve(event, startProperty, icalproperty_get_dtstart(startProperty));
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) Fail(event, "has no valid start (DTSTART)");

    std::int64_t length = start.is_date ? 1 : 0;
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
      const icaltimetype endTime = Resolve(event, end, icalproperty_get_dtend(end));
      if (!icaltime_is_null_time(endTime)) length = Length(start, endTime);
    } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
      const std::int64_t seconds = icaldurationtype_as_int(icalproperty_get_duration(duration));
      length = start.is_date ? std::max<std::int64_t>(1, seconds / kSecondsPerDay) : std::max<std::int64_t>(0, seconds);
    }

    std::map<std::int64_t, Instance> instances;  // by the instant each starts
    const auto add = [&](const Instance& instance) {
      budget_.Spend();
      instances.emplace(InstantSeconds(instance.start), instance);
    };
    add({start, length});
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
      Expand(event, icalproperty_get_rrule(rule), start, length, add);
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
      if (!icaltime_is_null_time(value.time)) {
        add({Resolve(event, date, value.time), length});
      } else if (!icaltime_is_null_time(value.period.start)) {
        const icaltimetype from = Resolve(event, date, value.period.start);
        const std::int64_t periodLength =
            icaltime_is_null_time(value.period.end)
                ? std::max(0, icaldurationtype_as_int(value.period.duration))
                : Length(from, Resolve(event, date, value.period.end));
        add({from, periodLength});
      }
    }

    std::set<std::int64_t> excluded;
    std::set<std::int64_t> excludedDays;  // all-day EXDATEs remove whatever starts on that date
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype value = Resolve(event, date, icalproperty_get_exdate(date));
      if (value.is_date) excludedDays.insert(WallDayNumber(value));
      else excluded.insert(InstantSeconds(value));
    }
    const bool isOverride = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    const char* uid = icalcomponent_get_uid(event);
    const auto replaced = replaced_.find(uid ? uid : "");

    const char* summary = icalcomponent_get_summary(event);
    const std::string text = OneLineText(summary ? summary : "");
    for (const auto& [instant, instance] : instances) {
      if (excluded.contains(instant) || excludedDays.contains(WallDayNumber(instance.start))) continue;
      if (!isOverride && replaced != replaced_.end() && replaced->second.contains(instant)) continue;
      Place(instance, text);
    }
  }

  // The starts a rule yields from the first that may touch the years read
  // to the first past them.
  template <typename Add>
  void Expand(icalcomponent* event, const icalrecurrencetype& rule, const icaltimetype& start, std::int64_t length,
              const Add& add) {
    if (rule.freq == ICAL_NO_RECURRENCE) Fail(event, "has a repeat rule (RRULE) libical cannot read");
    const std::int64_t lengthDays = start.is_date ? length : length / kSecondsPerDay + 1;
    const std::int64_t earliest = firstDay_ - 2 - lengthDays;  // a zone moves a start by at most a day
    if (!icaltime_is_null_time(rule.until) && WallDayNumber(rule.until) < earliest) return;

    const std::unique_ptr<icalrecur_iterator, IteratorFree> iterator(icalrecur_iterator_new(rule, start));
    if (!iterator) Fail(event, "has a repeat rule (RRULE) libical cannot expand");
    if (rule.count == 0 && WallDayNumber(start) < earliest) {
      icaltimetype from = start;
      const CalendarDay day = DayFromNumber(earliest);
      from.year = day.year, from.month = day.month, from.day = day.day;
      icalrecur_iterator_set_start(iterator.get(), from);
    }
    for (icaltimetype next = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator.get())) {
      if (WallDayNumber(next) > lastDay_ + 2) break;
      next.zone = start.zone;
      next.is_date = start.is_date;
      if (WallDayNumber(next) >= earliest) add(Instance{next, length});
      else budget_.Spend();
    }
  }

  void Place(const Instance& instance, const std::string& text) {
    std::optional<CalendarDay> first, last;
    if (instance.start.is_date) {
      const std::int64_t day = WallDayNumber(instance.start);
      first = DayOfWallSeconds(day * kSecondsPerDay);
      last = DayOfWallSeconds((day + std::max<std::int64_t>(1, instance.length) - 1) * kSecondsPerDay);
    } else {
      const std::int64_t begin = IsFloating(instance.start) ? WallSeconds(instance.start) : InstantSeconds(instance.start);
      const std::int64_t end = begin + std::max<std::int64_t>(0, instance.length - 1);  // the end itself is not part
      const auto day = [&](std::int64_t s) { return IsFloating(instance.start) ? DayOfWallSeconds(s) : LocalDay(s); };
      first = day(begin);
      last = day(end);
    }
    if (!first || !last) return;  // outside years 1..9999
    if (DayNumber(*last) < firstDay_ || DayNumber(*first) > lastDay_) return;
    spans_.push_back(MarkedSpan{*first, *last, text, source_});
  }

  const std::string& name_;
  std::int64_t firstDay_, lastDay_;
  std::size_t source_;
  MarkBudget& budget_;
  std::vector<MarkedSpan>& spans_;
  std::map<std::string, std::set<std::int64_t>> replaced_;  // by UID: the instants of moved instances
};

std::string FirstError(icalcomponent* component) {
  if (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(error);
    return text ? text : "a fault";
  }
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c != nullptr;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    std::string found = FirstError(c);
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace

void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, MarkBudget& budget,
                   std::vector<MarkedSpan>& spans) {
  if (text.find('\0') != std::string_view::npos) throw MarksError(name + ": a NUL byte in an iCalendar file");
  icalerror_set_errors_are_fatal(0);
  const std::string terminated(text);
  const std::unique_ptr<icalcomponent, ComponentFree> root(icalparser_parse_string(terminated.c_str()));
  if (!root) throw MarksError(name + ": libical reads no calendar from it");
  const icalcomponent_kind kind = icalcomponent_isa(root.get());
  if (kind != ICAL_VCALENDAR_COMPONENT &&
      (kind != ICAL_XROOT_COMPONENT || !icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)))
    throw MarksError(name + ": no VCALENDAR in it");
  if (const std::string error = FirstError(root.get()); !error.empty())
    throw MarksError(name + ": libical rejects it: " + OneLineText(error));
  CalendarReader(name, firstYear, lastYear, source, budget, spans).Read(root.get());
}
