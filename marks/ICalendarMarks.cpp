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
constexpr std::int32_t kLastExpandedYear = 2582;  // libical's recurrence iterator stops after it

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

// One instance of an event: when it starts (its zone attached), the instant
// that is (InstantSeconds of the start, worked out once: a zone's conversion
// is not cheap) and how long it lasts, in days for an all-day instance and
// in seconds otherwise.
struct Instance {
  icaltimetype start;
  std::int64_t instant;
  std::int64_t length;
};

Instance MakeInstance(const icaltimetype& start, std::int64_t length) noexcept {
  return Instance{start, InstantSeconds(start), length};
}

bool Contains(const std::vector<std::int64_t>& sorted, std::int64_t value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

void SortUnique(std::vector<std::int64_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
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
                 MarkBudget& budget, std::deque<MarkedSpan>& spans)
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
      replaced_[uid ? uid : ""].push_back(InstantSeconds(Resolve(event, id, icalproperty_get_recurrenceid(id))));
    }
    for (auto& [uid, instants] : replaced_) SortUnique(instants);
    // Each event goes as soon as it is read, so the marks of the next ones
    // fill the memory it held rather than more.
    for (icalcomponent* event : events) {
      ReadEvent(event);
      icalcomponent_remove_component(icalcomponent_get_parent(event), event);
      icalcomponent_free(event);
    }
  }

private:
  [[noreturn]] void Fail(icalcomponent* event, const std::string& why) const {
    const char* summary = icalcomponent_get_summary(event);
    throw MarksError(name_ + ": event \"" + OneLineText(summary ? summary : "") + "\" " + why);
  }

  // The zone a TZID names for an event, looked up once per calendar and name:
  // libical finds a built-in zone by a walk through all of them.
  icaltimezone* Zone(icalcomponent* event, const char* tzid) {
    auto& known = zones_[icalcomponent_get_parent(event)];
    if (const auto found = known.find(std::string_view(tzid)); found != known.end()) return found->second;
    icaltimezone* zone = FindZone(event, tzid);
    known.emplace(tzid, zone);
    return zone;
  }

  icaltimezone* FindZone(icalcomponent* event, const std::string& tzid) {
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
      value.zone = Zone(event, text != nullptr ? text : "");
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
    if (icaltime_is_null_time(start)) Fail(event, "has no valid start (DTSTART)");

    std::int64_t length = start.is_date ? 1 : 0;
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
      const icaltimetype endTime = Resolve(event, end, icalproperty_get_dtend(end));
      if (!icaltime_is_null_time(endTime)) length = Length(start, endTime);
    } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
      const std::int64_t seconds = icaldurationtype_as_int(icalproperty_get_duration(duration));
      length = start.is_date ? std::max<std::int64_t>(1, seconds / kSecondsPerDay) : std::max<std::int64_t>(0, seconds);
    }

    // The first instance given for an instant stands; later ones are the same
    // start again (an RDATE repeating the DTSTART, say).
    instances_.clear();
    const auto add = [&](const Instance& instance) {
      budget_.Spend();
      instances_.push_back(instance);
    };
    add(MakeInstance(start, length));
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
      Expand(event, icalproperty_get_rrule(rule), start, length, add);
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date != nullptr;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
      if (!icaltime_is_null_time(value.time)) {
        add(MakeInstance(Resolve(event, date, value.time), length));
      } else if (!icaltime_is_null_time(value.period.start)) {
        const icaltimetype from = Resolve(event, date, value.period.start);
        const std::int64_t periodLength =
            icaltime_is_null_time(value.period.end)
                ? std::max(0, icaldurationtype_as_int(value.period.duration))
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
      if (value.is_date) excludedDays.push_back(WallDayNumber(value));
      else excluded.push_back(InstantSeconds(value));
    }
    SortUnique(excluded);
    SortUnique(excludedDays);
    const bool isOverride = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    const char* uid = icalcomponent_get_uid(event);
    const auto replaced = replaced_.find(std::string_view(uid != nullptr ? uid : ""));

    const char* summary = icalcomponent_get_summary(event);
    const std::string text = OneLineText(summary ? summary : "");
    for (const Instance& instance : instances_) {
      if (Contains(excluded, instance.instant) || Contains(excludedDays, WallDayNumber(instance.start))) continue;
      if (!isOverride && replaced != replaced_.end() && Contains(replaced->second, instance.instant)) continue;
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
      if (WallDayNumber(next) > lastDay_ + 2) return;
      next.zone = start.zone;
      next.is_date = start.is_date;
      if (WallDayNumber(next) >= earliest) add(MakeInstance(next, length));
      else budget_.Spend();
    }
    // libical yields nothing after its last year: a rule still running then
    // would silently lose its marks in the years beyond.
    const bool endsInTime = rule.count != 0 || (!icaltime_is_null_time(rule.until) &&
                                                rule.until.year <= kLastExpandedYear);
    if (!endsInTime && lastDay_ > DayNumber(CalendarDay{kLastExpandedYear, 12, 31}))
      Fail(event, "repeats past " + std::to_string(kLastExpandedYear) + ", the last year libical expands");
  }

  void Place(const Instance& instance, const std::string& text) {
    std::optional<CalendarDay> first, last;
    if (instance.start.is_date) {
      const std::int64_t day = WallDayNumber(instance.start);
      first = DayOfWallSeconds(day * kSecondsPerDay);
      last = DayOfWallSeconds((day + std::max<std::int64_t>(1, instance.length) - 1) * kSecondsPerDay);
    } else {
      const std::int64_t begin = IsFloating(instance.start) ? WallSeconds(instance.start) : instance.instant;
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
  std::deque<MarkedSpan>& spans_;
  // By UID: the instants of moved instances, sorted.
  std::map<std::string, std::vector<std::int64_t>, std::less<>> replaced_;
  std::map<icalcomponent*, std::map<std::string, icaltimezone*, std::less<>>> zones_;  // by calendar, then TZID
  std::vector<Instance> instances_;  // the event being read; kept to reuse its memory
};

// Hands libical the text a line at a time, as icalparser_parse_string does,
// without a copy of the whole file to end it with a NUL. Lines end as libical
// ends them there: at a line feed, or, once no line feed is left, at a
// carriage return, which the parser is given as a line feed (in the last
// byte of the piece, as libical writes it, when a long line is handed over
// in pieces).
struct LineSource {
  std::string_view rest;
  std::size_t nextFeed = 0;  // where the next line feed is, from the start of rest; npos for none
};

char* NextLine(char* line, std::size_t size, void* data) {
  LineSource& source = *static_cast<LineSource*>(data);
  std::string_view& rest = source.rest;
  if (rest.empty() || size == 0) return nullptr;
  std::size_t length = rest.size();
  bool carriageReturn = false;
  if (source.nextFeed != std::string_view::npos) {
    length = source.nextFeed + 1;
  } else if (const std::size_t cr = rest.find('\r'); cr != std::string_view::npos) {
    length = cr + 1;
    carriageReturn = true;
  }
  length = std::min(length, size - 1);
  std::memcpy(line, rest.data(), length);
  if (carriageReturn && length > 0) line[length - 1] = '\n';
  line[length] = '\0';
  rest.remove_prefix(length);
  // Searched again only once the feed found is used up: a file without line
  // feeds is not searched to its end for every line.
  if (source.nextFeed != std::string_view::npos) {
    source.nextFeed = length <= source.nextFeed ? source.nextFeed - length : rest.find('\n');
  }
  return line;
}

icalcomponent* Parse(std::string_view text) {
  const std::unique_ptr<icalparser, decltype(&icalparser_free)> parser(icalparser_new(), &icalparser_free);
  if (!parser) return nullptr;
  LineSource source{text, text.find('\n')};
  icalparser_set_gen_data(parser.get(), &source);
  const icalerrorstate was = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
  icalcomponent* root = icalparser_parse(parser.get(), NextLine);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, was);
  return root;
}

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
  // The marks are gathered in pieces and the tree is freed before they are
  // handed over: the tree is the largest thing reading holds, and a growing
  // vector beside it would briefly hold its marks twice.
  std::deque<MarkedSpan> found;
  {
    const std::unique_ptr<icalcomponent, ComponentFree> root(Parse(text));
    if (!root) throw MarksError(name + ": libical reads no calendar from it");
    const icalcomponent_kind kind = icalcomponent_isa(root.get());
    if (kind != ICAL_VCALENDAR_COMPONENT &&
        (kind != ICAL_XROOT_COMPONENT || !icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)))
      throw MarksError(name + ": no VCALENDAR in it");
    if (const std::string error = FirstError(root.get()); !error.empty())
      throw MarksError(name + ": libical rejects it: " + OneLineText(error));
    CalendarReader(name, firstYear, lastYear, source, budget, found).Read(root.get());
  }
  spans.reserve(spans.size() + found.size());
  std::move(found.begin(), found.end(), std::back_inserter(spans));
}
