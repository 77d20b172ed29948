// The date stepper for simple repeat rules against libical's own iterator,
// start for start: thousands of seeded random rules of the shapes it steps
// (every frequency it takes, intervals small and large, COUNT, UNTIL as a
// date and as a UTC time before, at and after a start, weekdays, week
// starts, days of the month; starts as dates, floating, UTC and in zones with
// clock changes; moved on to a later day as the marks reader moves them),
// the hand-over to libical where a zone skips the rule's time, and a table of
// rules it must leave to libical.

#include <gtest/gtest.h>

#include <libical/ical.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "marks/RuleStarts.h"
#include "marks/SimpleRecurrence.h"

namespace {

struct IteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

constexpr std::size_t kMostStarts = 80;

std::string Text(const icaltimetype& t) {
  char text[48];
  if (t.is_date) std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  else std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

bool SameStart(const icaltimetype& a, const icaltimetype& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.is_date == b.is_date;
}

// One case: a rule as written, its start, and the day the reader moves the
// iterator on to (none for a rule read from its start).
struct Case {
  std::string rule;
  icaltimetype start;
  std::optional<icaltimetype> from;

  std::string Describe() const {
    const char* zone = start.zone != nullptr ? icaltimezone_get_tzid(const_cast<icaltimezone*>(start.zone)) : "";
    return "RRULE:" + rule + " DTSTART " + Text(start) + " " + (zone != nullptr ? zone : "") +
           (from ? " from " + Text(*from) : "");
  }
};

// The starts a case yields, until the null time or kMostStarts of them.
template <typename Next>
std::vector<icaltimetype> Collect(Next next) {
  std::vector<icaltimetype> starts;
  while (starts.size() < kMostStarts) {
    const icaltimetype t = next();
    if (icaltime_is_null_time(t)) break;
    starts.push_back(t);
  }
  return starts;
}

icalrecurrencetype Parsed(const std::string& rule) { return icalrecurrencetype_from_string(rule.c_str()); }

// Libical's own: none when its iterator refuses the rule.
std::optional<std::vector<icaltimetype>> Libicals(const Case& c) {
  const std::unique_ptr<icalrecur_iterator, IteratorFree> iterator(icalrecur_iterator_new(Parsed(c.rule), c.start));
  if (!iterator) return std::nullopt;
  if (c.from) icalrecur_iterator_set_start(iterator.get(), *c.from);
  return Collect([&] { return icalrecur_iterator_next(iterator.get()); });
}

// How the stepper alone did: refused, followed to the end, or handed over.
struct Stepped {
  bool taken = false;
  bool handedOver = false;
  std::vector<icaltimetype> starts;
};

Stepped Stepper(const Case& c) {
  Stepped stepped;
  const icalrecurrencetype rule = Parsed(c.rule);
  std::optional<SimpleRecurrence> stepper = SimpleRecurrence::Of(rule, c.start, c.from ? &*c.from : nullptr);
  if (!stepper) return stepped;
  stepped.taken = true;
  stepped.starts = Collect([&] {
    const std::optional<icaltimetype> next = stepper->Next();
    if (!next) stepped.handedOver = true;
    return next.value_or(icaltime_null_time());
  });
  return stepped;
}

// Starts compared one by one; `prefix` allows the second to stop early.
::testing::AssertionResult SameStarts(const std::vector<icaltimetype>& expected, const std::vector<icaltimetype>& got,
                                      bool prefix = false) {
  if (!prefix && got.size() != expected.size())
    return ::testing::AssertionFailure() << got.size() << " starts where libical yields " << expected.size()
                                         << (expected.size() > got.size() ? ", next " + Text(expected[got.size()])
                                                                          : ", extra " + Text(got[expected.size()]));
  if (got.size() > expected.size())
    return ::testing::AssertionFailure() << "more starts than libical's, extra " << Text(got[expected.size()]);
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!SameStart(expected[i], got[i]))
      return ::testing::AssertionFailure() << "start " << i << ": " << Text(got[i]) << " where libical yields "
                                           << Text(expected[i]);
  return ::testing::AssertionSuccess();
}

icaltimezone* Zone(const char* name) {
  icaltimezone* zone = icaltimezone_get_builtin_timezone(name);
  EXPECT_NE(zone, nullptr) << name;
  return zone;
}

icaltimetype Time(const char* text, icaltimezone* zone = nullptr) {
  icaltimetype t = icaltime_from_string(text);
  if (!t.is_date && !icaltime_is_utc(t)) t.zone = zone;
  return t;
}

// Zones whose clocks change in spring and autumn, at midnight, by half an
// hour, across the date line, or not at all.
constexpr std::array kZones = {"Europe/Lisbon",     "America/New_York", "Australia/Sydney", "Australia/Lord_Howe",
                               "America/Sao_Paulo", "Pacific/Apia",     "America/Santiago", "Asia/Tehran",
                               "America/Havana",    "Europe/Moscow",    "Pacific/Chatham",  "Asia/Tokyo",
                               "Europe/London",     "America/Mexico_City"};
constexpr std::array kWeekdays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

class RandomRules {
public:
  explicit RandomRules(std::uint32_t seed) : random_(seed) {}

  Case Next() {
    Case c;
    const int freq = Pick(0, 3);
    c.start = Start(freq);
    static constexpr const char* kFreqs[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    c.rule = std::string("FREQ=") + kFreqs[freq];
    if (const int interval = Interval()) c.rule += ";INTERVAL=" + std::to_string(interval);
    if (freq == 1) AddWeekdays(c);
    if (freq == 2 && Chance(50)) AddMonthDays(c);
    const int end = Pick(0, 9);
    if (end < 3) {
      c.rule += ";COUNT=" + std::to_string(Pick(1, 40));
    } else if (end < 7) {
      AddUntil(c);
    }
    if (end >= 3 && Chance(60)) c.from = Moved(c.start);
    return c;
  }

private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  int Interval() {
    const int kind = Pick(0, 9);
    if (kind < 2) return 0;  // none written
    if (kind < 8) return Pick(1, 5);
    static constexpr int kLarge[] = {7, 13, 52, 100, 400, 1000, 32767};
    return kLarge[Pick(0, 6)];
  }

  icaltimetype Start(int freq) {
    icaltimetype t = icaltime_null_time();
    const int era = Pick(0, 19);
    t.year = era == 0 ? Pick(1583, 1700) : era == 1 ? Pick(2570, 2582) : Pick(1995, 2035);
    t.month = Pick(1, 12);
    // Days past the 28th only where every month is not needed.
    t.day = Pick(1, freq <= 1 ? icaltime_days_in_month(t.month, t.year) : 28);
    const int kind = Pick(0, 9);
    if (kind < 2) {
      t.is_date = 1;
      return t;
    }
    t.hour = Pick(0, 23);
    t.minute = Pick(0, 3) * 15;
    t.second = Chance(10) ? Pick(0, 59) : 0;
    if (kind < 4) return t;  // floating
    if (kind < 6) {
      t.zone = icaltimezone_get_utc_timezone();
      return t;
    }
    t.zone = icaltimezone_get_builtin_timezone(kZones[static_cast<std::size_t>(Pick(0, static_cast<int>(kZones.size()) - 1))]);
    return t;
  }

  void AddWeekdays(Case& c) {
    const int startDay = icaltime_day_of_week(c.start);  // Sunday 1
    if (Chance(30)) return;
    std::string days;
    // Half the rules start on a day of their own, half on another weekday.
    const bool onItsDay = Chance(50);
    const int otherDay = 1 + (startDay + Pick(0, 5)) % 7;
    for (int day = 1; day <= 7; ++day) {
      const bool wanted = onItsDay ? day == startDay || Chance(30) : day == otherDay || (day != startDay && Chance(30));
      if (wanted) days += (days.empty() ? "" : ",") + std::string(kWeekdays[static_cast<std::size_t>(day - 1)]);
    }
    // WKST written before or after BYDAY: libical orders the days by it.
    const std::string weekStart = Chance(40) ? ";WKST=" + std::string(kWeekdays[static_cast<std::size_t>(Pick(0, 6))]) : "";
    c.rule += Chance(50) ? weekStart + ";BYDAY=" + days : ";BYDAY=" + days + weekStart;
  }

  void AddMonthDays(Case& c) {
    std::string days = std::to_string(c.start.day);
    for (int n = Pick(0, 3); n > 0; --n) days += "," + std::to_string(Pick(1, 28));
    c.rule += ";BYMONTHDAY=" + days;
  }

  // UNTIL a few years on: a date, or a UTC time at the start's time of day
  // on that date (so a start may fall on it exactly), or a second either side.
  void AddUntil(Case& c) {
    icaltimetype until = c.start;
    icaltime_adjust(&until, Pick(0, 600), 0, 0, 0);
    if (c.start.is_date || Chance(30)) {
      until.is_date = 1;
      until.zone = nullptr;
    } else {
      if (until.zone != nullptr) until = icaltime_convert_to_zone(until, icaltimezone_get_utc_timezone());
      until.zone = icaltimezone_get_utc_timezone();
      icaltime_adjust(&until, 0, 0, 0, Pick(-1, 1));
    }
    char text[32];
    if (until.is_date) std::snprintf(text, sizeof text, "%04d%02d%02d", until.year, until.month, until.day);
    else std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", until.year, until.month, until.day, until.hour,
                       until.minute, until.second);
    c.rule += std::string(";UNTIL=") + text;
  }

  // As the reader moves a rule on: its start's time on another day, mostly
  // later, sometimes before the start (which libical ignores).
  icaltimetype Moved(const icaltimetype& start) {
    icaltimetype from = start;
    icaltime_adjust(&from, Pick(-30, 1500), 0, 0, 0);
    from.hour = start.hour;
    from.minute = start.minute;
    from.second = start.second;
    return from;
  }

  std::mt19937 random_;
};

// The stepper is checked against the libical it is used with; with
// another, the reader leaves every rule to libical's iterator.
constexpr const char* kOtherLibical =
    "the stepper is used with libical 3.0.16 only; this is " ICAL_VERSION
    ": add it to SteppedLibicalVersion to check the stepper against it";

TEST(SimpleRecurrence, IsUsedOnlyWithTheLibicalItWasCheckedAgainst) {
  EXPECT_TRUE(SteppedLibicalVersion(3, 0, 16));
  for (const auto& [major, minor, patch] : {std::array{3, 0, 15}, std::array{3, 0, 17}, std::array{3, 1, 0},
                                            std::array{4, 0, 0}, std::array{2, 0, 16}})
    EXPECT_FALSE(SteppedLibicalVersion(major, minor, patch)) << major << "." << minor << "." << patch;
  // Without the stepper, the rules it takes come from libical's iterator,
  // moved on to a later start as the reader moves them.
  icaltimezone* lisbon = Zone("Europe/Lisbon");
  const Case cases[] = {
      {"FREQ=WEEKLY;BYDAY=MO,WE", Time("20220307T090000", lisbon), Time("20251229T090000", lisbon)},
      {"FREQ=MONTHLY;BYMONTHDAY=17;COUNT=40", Time("20210317T140000"), std::nullopt},
      {"FREQ=YEARLY", Time("20200610"), Time("20251229")},
  };
  for (const Case& c : cases) {
    const icalrecurrencetype rule = Parsed(c.rule);
    RuleStarts starts(rule, c.start, c.from ? &*c.from : nullptr, std::numeric_limits<std::int64_t>::max(), false);
    ASSERT_TRUE(starts.Expandable()) << c.Describe();
    EXPECT_TRUE(SameStarts(*Libicals(c), Collect([&] { return starts.Next(); }))) << c.Describe();
  }
}

TEST(SimpleRecurrence, YieldsLibicalsStartsForRandomSimpleRules) {
  if (!kStepsThisLibical) GTEST_SKIP() << kOtherLibical;
  // libical works a zone's clock changes out again from their start each
  // time a later year is asked for: asked once for the latest one here.
  for (const char* name : kZones) {
    icaltimetype late = Time("25821231T120000", Zone(name));
    icaltimezone_convert_time(&late, const_cast<icaltimezone*>(late.zone), icaltimezone_get_utc_timezone());
  }
  RandomRules rules(20260425);
  int taken = 0, handedOver = 0, compared = 0;
  constexpr int kCases = 3000;
  for (int i = 0; i < kCases; ++i) {
    const Case c = rules.Next();
    const std::optional<std::vector<icaltimetype>> expected = Libicals(c);
    const Stepped stepped = Stepper(c);
    const icalrecurrencetype rule = Parsed(c.rule);
    ASSERT_NE(rule.freq, ICAL_NO_RECURRENCE) << c.Describe();
    RuleStarts starts(rule, c.start, c.from ? &*c.from : nullptr);
    if (!expected) {
      EXPECT_FALSE(stepped.taken) << "libical refuses " << c.Describe();
      EXPECT_FALSE(starts.Expandable()) << c.Describe();
      continue;
    }
    ASSERT_TRUE(starts.Expandable()) << c.Describe();
    // Refused, the starts are libical's own iterator's.
    if (!stepped.taken) continue;
    ++taken;
    handedOver += stepped.handedOver;
    compared += static_cast<int>(stepped.starts.size());
    EXPECT_TRUE(SameStarts(*expected, stepped.starts, stepped.handedOver)) << c.Describe();
    EXPECT_TRUE(SameStarts(*expected, Collect([&] { return starts.Next(); }))) << c.Describe();
  }
  // The comparison is only as strong as what the stepper takes on.
  EXPECT_GT(taken, kCases * 6 / 10);
  EXPECT_GT(compared, kCases * 20);
  RecordProperty("taken", taken);
  RecordProperty("handedOver", handedOver);
}

// The rules big calendars are made of, moved on past their start as the
// reader moves them, and libical's own way of finding the first week of an
// every-other-week rule after that.
TEST(SimpleRecurrence, StepsTheCommonShapesItself) {
  if (!kStepsThisLibical) GTEST_SKIP() << kOtherLibical;
  icaltimezone* lisbon = Zone("Europe/Lisbon");
  icaltimezone* newYork = Zone("America/New_York");
  const Case cases[] = {
      {"FREQ=WEEKLY;BYDAY=MO,WE", Time("20220307T090000", lisbon), Time("20251229T090000", lisbon)},
      // A start on a Tuesday, not yielded; COUNT counts from the Wednesday.
      {"FREQ=WEEKLY;BYDAY=MO,WE", Time("20220308T090000", lisbon), Time("20251229T090000", lisbon)},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;COUNT=5", Time("20210518T090000"), std::nullopt},
      {"FREQ=MONTHLY;BYMONTHDAY=17", Time("20210317T140000", newYork), Time("20251229T140000", newYork)},
      {"FREQ=YEARLY", Time("20200610"), Time("20251229")},
      {"FREQ=WEEKLY;INTERVAL=2;WKST=SU;BYDAY=SU,TU,SA", Time("20240303T070000Z"), Time("20251230T070000Z")},
      {"FREQ=WEEKLY;INTERVAL=3;BYDAY=SU", Time("20240303T183000"), Time("20251231T183000")},
      {"FREQ=DAILY;INTERVAL=9;UNTIL=20270101T000000Z", Time("20240229T120000", lisbon), Time("20251229T120000", lisbon)},
  };
  for (const Case& c : cases) {
    const Stepped stepped = Stepper(c);
    EXPECT_TRUE(stepped.taken && !stepped.handedOver) << c.Describe();
    EXPECT_TRUE(SameStarts(*Libicals(c), stepped.starts)) << c.Describe();
  }
}

// Samoa skipped 30 December 2011, and Brazil's first summer time began at
// 11:00 on 3 October 1931: libical's calendar moves a start in such a
// skipped time (and the next, from the moved time) as no date arithmetic
// would; the stepper gives up there and libical goes on, walked to the same
// place.
TEST(SimpleRecurrence, HandsOverWhereTheZoneSkipsTheRulesTime) {
  if (!kStepsThisLibical) GTEST_SKIP() << kOtherLibical;
  icaltimezone* apia = Zone("Pacific/Apia");
  icaltimezone* saoPaulo = Zone("America/Sao_Paulo");
  const Case cases[] = {
      {"FREQ=DAILY", Time("19310920T113000", saoPaulo), std::nullopt},
      {"FREQ=WEEKLY;BYDAY=TU,SA", Time("19310915T113000", saoPaulo), std::nullopt},
      {"FREQ=DAILY", Time("20111220T100000", apia), std::nullopt},
      {"FREQ=YEARLY", Time("20051230T100000", apia), std::nullopt},
      {"FREQ=WEEKLY;BYDAY=TH,FR", Time("20111201T100000", apia), Time("20111215T100000", apia)},
  };
  for (const Case& c : cases) {
    const Stepped stepped = Stepper(c);
    EXPECT_TRUE(stepped.taken && stepped.handedOver) << c.Describe();
    EXPECT_TRUE(SameStarts(*Libicals(c), stepped.starts, true)) << c.Describe();
    const icalrecurrencetype rule = Parsed(c.rule);
    RuleStarts starts(rule, c.start, c.from ? &*c.from : nullptr);
    EXPECT_TRUE(SameStarts(*Libicals(c), Collect([&] { return starts.Next(); }))) << c.Describe();
  }
}

// What the stepper leaves to libical, each for a reason of libical's.
TEST(SimpleRecurrence, LeavesTheRestToLibical) {
  icaltimezone* newYork = Zone("America/New_York");
  struct Refused {
    const char* rule;
    icaltimetype start;
    const char* why;
    std::optional<icaltimetype> from = std::nullopt;
  };
  const Refused refused[] = {
      {"FREQ=MONTHLY;BYDAY=2TU", Time("20260113"), "a weekday with a position"},
      {"FREQ=MONTHLY;BYDAY=TU", Time("20260113"), "weekdays in a month"},
      {"FREQ=WEEKLY;BYDAY=MO;BYMONTH=3", Time("20260302"), "BYMONTH"},
      {"FREQ=DAILY;BYDAY=MO", Time("20260302"), "weekdays of a daily rule"},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", Time("20260131"), "a day counted from the month's end"},
      {"FREQ=MONTHLY;BYMONTHDAY=5,30", Time("20260105"), "a day not every month has"},
      {"FREQ=MONTHLY", Time("20260131"), "a start on a day not every month has"},
      {"FREQ=YEARLY", Time("20240229"), "29 February"},
      {"FREQ=YEARLY;BYMONTH=3", Time("20260301"), "BYMONTH"},
      {"FREQ=YEARLY;BYYEARDAY=100", Time("20260410"), "BYYEARDAY"},
      {"FREQ=YEARLY;BYWEEKNO=10;BYDAY=MO", Time("20260302"), "BYWEEKNO"},
      {"FREQ=DAILY;BYHOUR=9,17", Time("20260302T090000"), "BYHOUR"},
      {"FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1", Time("20260302"), "BYSETPOS"},
      {"FREQ=HOURLY", Time("20260302T090000"), "by the hour"},
      {"FREQ=MINUTELY", Time("20260302T090000"), "by the minute"},
      {"FREQ=MONTHLY;BYMONTHDAY=5", Time("20260306"), "a start that is no date of the rule"},
      {"RSCALE=HEBREW;FREQ=YEARLY", Time("20260302"), "another calendar"},
      {"FREQ=DAILY", Time("15000302"), "a year ICU reckons in the Julian calendar"},
      {"FREQ=DAILY", Time("26000302"), "a year after libical's last"},
      {"FREQ=YEARLY;INTERVAL=100", Time("25000302"), "a first start after libical's last year", Time("25600302")},
      {"FREQ=WEEKLY", Time("20260308T023000", newYork), "an hour a clock change may skip"},
      {"FREQ=WEEKLY", Time("20260308T230000", newYork), "an hour a clock change may skip"},
      {"FREQ=DAILY", Time("20110101T100000", Zone("Pacific/Apia")), "no start on a day its zone skips: fine"},
  };
  for (const Refused& r : refused) {
    const icalrecurrencetype rule = Parsed(r.rule);
    const bool taken = SimpleRecurrence::Of(rule, r.start, r.from ? &*r.from : nullptr).has_value();
    std::free(rule.rscale);  // the parser's copy of RSCALE
    // The last row is the control: the same zone on an ordinary day is taken.
    EXPECT_EQ(taken, std::string(r.why).ends_with("fine")) << r.rule << " " << Text(r.start) << ": " << r.why;
  }

  // Shapes libical's parser never stores but a rule built in code may hold.
  icalrecurrencetype unsorted = Parsed("FREQ=WEEKLY;BYDAY=MO,WE");
  std::swap(unsorted.by_day[0], unsorted.by_day[1]);
  EXPECT_FALSE(SimpleRecurrence::Of(unsorted, Time("20260302")).has_value()) << "days out of the week's order";
  icalrecurrencetype twice = Parsed("FREQ=WEEKLY;BYDAY=MO,WE");
  twice.by_day[1] = twice.by_day[0];
  EXPECT_FALSE(SimpleRecurrence::Of(twice, Time("20260302")).has_value()) << "a weekday twice";
  icaltimetype leapSecond = Time("20260302T090059");
  leapSecond.second = 60;
  EXPECT_FALSE(SimpleRecurrence::Of(Parsed("FREQ=DAILY"), leapSecond).has_value()) << "a leap second";
  icaltimetype zonedDate = Time("20260302");
  zonedDate.zone = newYork;
  EXPECT_FALSE(SimpleRecurrence::Of(Parsed("FREQ=DAILY"), zonedDate).has_value()) << "a date with a zone";
}

}  // namespace
