#include "marks/ICalendarMarks.h"

#include <libical/ical.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "marks/EventSkipped.h"
#include "marks/ICalendarErrors.h"
#include "marks/ICalendarParse.h"
#include "marks/ICalendarPropertyNames.h"
#include "marks/ICalendarTime.h"
#include "marks/ICalendarZones.h"
#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksWarnings.h"
#include "marks/RuleExpansion.h"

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

// What the events read say of themselves, gathered while the tree is alive
// and handed to their marks once it is gone. Made beside the tree, the
// descriptions the marks keep would sit scattered through its memory and
// hold all of it: made afterwards, they sit together and the rest goes back
// to the system.
struct EventRecords {
  std::vector<MarkedEvent> events;
  std::vector<std::uint32_t> of;  // the event of each mark found, by its place

  void AttachTo(std::deque<MarkedSpan>& found) {
    std::vector<std::shared_ptr<const MarkedEvent>> made(events.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      std::shared_ptr<const MarkedEvent>& event = made[of[i]];
      if (!event) event = std::make_shared<const MarkedEvent>(events[of[i]]);  // a copy: new memory, side by side
      found[i].event = event;
    }
    events = {};
    of = {};
  }
};

class CalendarReader final {
public:
  CalendarReader(std::int32_t firstYear, std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget, MarksWarnings& warnings,
                 std::deque<MarkedSpan>& spans, EventRecords& records)
      : firstDay_(NewYearNumber(firstYear)),
        lastDay_(NewYearNumber(std::int64_t{lastYear} + 1) - 1),
        source_(source),
        reading_(reading),
        budget_(budget),
        warnings_(warnings),
        spans_(spans),
        records_(records),
        zones_(reading, warnings),
        expansion_(firstYear, lastYear, reading) {}

  // With `keep`, the tree is left whole for another reading; else each
  // event is freed once read.
  void Read(icalcomponent* root, bool keep) {
    std::vector<icalcomponent*> events;
    const auto collect = [&](icalcomponent* calendar) {
      zones_.AddCalendar(calendar);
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
          records_.of.resize(before);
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
      value.zone = zones_.Zone(calendar, text != nullptr ? text : "");
    } else {
      value.zone = zones_.FloatingZone(calendar);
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
    const std::function<void(const icaltimetype&)> addStart = [&](const icaltimetype& next) {
      add(MakeInstance(next, length));
    };
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
      expansion_.Expand(icalproperty_get_rrule(rule), start, length, addStart);
    for (const icalrecurrencetype& rule : readableRules) expansion_.Expand(rule, start, length, addStart);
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
    const std::uint32_t details = Details(event, start, repeats);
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
      Place(instance, instance.text != nullptr ? *instance.text : text, details, placed);
    }
  }

  // Records what the event says of itself; its number in the records.
  std::uint32_t Details(icalcomponent* event, const icaltimetype& start, bool repeats) {
    MarkedEvent* details = &records_.events.emplace_back();
    const char* uid = icalcomponent_get_uid(event);
    details->uid = uid != nullptr ? uid : "";
    const char* location = icalcomponent_get_location(event);
    details->location = OneLineTextAtMost(location != nullptr ? location : "", kMaxMarkTextBytes);
    details->allDay = start.is_date;
    details->floating = IsFloating(start);
    details->repeats = repeats;
    if (icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
      details->isOverride = true;
      details->recurrenceId = WrittenId(icalproperty_get_recurrenceid(id));
    }
    if (!start.is_date) {
      icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
      icalparameter* tzid = property != nullptr ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
      const char* written = tzid != nullptr ? icalparameter_get_tzid(tzid) : nullptr;
      details->zone = written != nullptr ? written : icaltime_is_utc(start) ? "UTC" : "";
    }
    details->calendarName = CalendarName(CalendarOf(event));
    return static_cast<std::uint32_t>(records_.events.size() - 1);
  }

  // A calendar's own name, once per calendar.
  const std::string& CalendarName(icalcomponent* calendar) {
    const auto found = calendarNames_.find(calendar);
    if (found != calendarNames_.end()) return found->second;
    const char* name = calendar != nullptr ? XPropertyValue(calendar, "X-WR-CALNAME") : nullptr;
    return calendarNames_.emplace(calendar, OneLineTextAtMost(name != nullptr ? name : "", kMaxMarkTextBytes))
        .first->second;
  }

  // A start as a RECURRENCE-ID writes it.
  static std::string WrittenId(const icaltimetype& t) {
    return WrittenTime(t) + (!t.is_date && icaltime_is_utc(t) ? "Z" : "");
  }

  void Place(const Instance& instance, const std::string& text, std::uint32_t event,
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
    const MarkedEvent& details = records_.events[event];
    if (details.repeats && !details.isOverride) span.seriesStart = WallSeconds(instance.from);
    spans_.push_back(std::move(span));
    records_.of.push_back(event);
  }

  std::int64_t firstDay_, lastDay_;
  std::size_t source_;
  const MarksReading& reading_;
  MarkBudget& budget_;
  MarksWarnings& warnings_;
  std::deque<MarkedSpan>& spans_;
  EventRecords& records_;
  ICalendarZones zones_;
  RuleExpansion expansion_;
  std::size_t spent_ = 0;  // marks spent, so far, by the events read
  std::map<std::string, Replaced, std::less<>> replaced_;  // by UID
  std::map<icalcomponent*, std::string> calendarNames_;    // by calendar
  std::vector<Instance> instances_;  // the event being read; kept to reuse its memory
};

// Each mark's piece of the deque goes as it is moved: the two never hold
// all the marks at once.
void MoveInto(std::deque<MarkedSpan>& found, std::vector<MarkedSpan>& spans) {
  spans.reserve(spans.size() + found.size());
  while (!found.empty()) {
    spans.push_back(std::move(found.front()));
    found.pop_front();
  }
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
  EventRecords records;
  CalendarReader(firstYear, lastYear, source, reading, budget, warnings, found, records).Read(tree_->root.get(), true);
  records.AttachTo(found);
  MoveInto(found, spans);
}

void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget,
                   MarksWarnings& warnings, std::vector<MarkedSpan>& spans) {
  // The marks are gathered in pieces and the tree is freed before they are
  // handed over: the tree is the largest thing reading holds, and a growing
  // vector beside it would briefly hold its marks twice.
  std::deque<MarkedSpan> found;
  EventRecords records;
  {
    ParseNotes notes;
    const std::unique_ptr<icalcomponent, ComponentFree> root = ParseCalendar(text, name, notes);
    Tell(notes, warnings);
    CalendarReader(firstYear, lastYear, source, reading, budget, warnings, found, records).Read(root.get(), false);
  }
  records.AttachTo(found);
  MoveInto(found, spans);
}
