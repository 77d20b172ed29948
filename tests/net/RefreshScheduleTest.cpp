// When a subscribed calendar is fetched next: the interval it names in its
// own properties, and the schedule's rules around it, on a clock the test
// sets.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/PublishedInterval.h"
#include "net/RefreshSchedule.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::seconds;

std::string Calendar(const std::string& properties, const std::string& events = "") {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + properties + events + "END:VCALENDAR\r\n";
}

TEST(PublishedIntervalTest, ReadsTheCalendarsOwnIntervalAndNothingElse) {
  const std::string event =
      "BEGIN:VEVENT\r\nUID:1\r\nX-PUBLISHED-TTL:PT5M\r\nREFRESH-INTERVAL;VALUE=DURATION:PT7M\r\n"
      "DTSTART;VALUE=DATE:20270101\r\nEND:VEVENT\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::optional<seconds> interval;
  };
  const Case cases[] = {
      {"neither", Calendar(""), std::nullopt},
      {"the standard property", Calendar("REFRESH-INTERVAL;VALUE=DURATION:PT6H\r\n"), 6h},
      {"Google's and Outlook's", Calendar("X-PUBLISHED-TTL:PT1H\r\n"), 1h},
      {"both: the standard one wins", Calendar("X-PUBLISHED-TTL:PT1H\r\nREFRESH-INTERVAL;VALUE=DURATION:P1D\r\n"), 24h},
      {"weeks, days and times", Calendar("X-PUBLISHED-TTL:P1W2DT3H4M5S\r\n"),
       seconds{9 * 86400 + 3 * 3600 + 4 * 60 + 5}},
      {"any letter case, line feeds alone", "begin:vcalendar\nrefresh-interval;value=duration:pt30m\nend:vcalendar\n",
       30min},
      {"folded", Calendar("REFRESH-INTERVAL;VALUE=DURATION:P\r\n T2H\r\n"), 2h},
      {"a quoted colon in a parameter", Calendar("X-PUBLISHED-TTL;X-NOTE=\"a:b\":PT2H\r\n"), 2h},
      {"an event's own is not the calendar's", Calendar("", event), std::nullopt},
      {"after the events still counts", Calendar("", event + "X-PUBLISHED-TTL:PT3H\r\n"), 3h},
      {"zero is passed on for the schedule to bound", Calendar("X-PUBLISHED-TTL:PT0S\r\n"), 0s},
      {"negative", Calendar("X-PUBLISHED-TTL:-PT1H\r\n"), std::nullopt},
      {"not a duration", Calendar("X-PUBLISHED-TTL:hourly\r\n"), std::nullopt},
      {"no number at all", Calendar("X-PUBLISHED-TTL:PT\r\n"), std::nullopt},
      {"a bad one, then a good one", Calendar("X-PUBLISHED-TTL:soon\r\nX-PUBLISHED-TTL:PT4H\r\n"), 4h},
      {"a name that only begins the same", Calendar("X-PUBLISHED-TTLX:PT1H\r\n"), std::nullopt},
      // Digits that would overflow inside libical are not handed to it.
      {"ten digits", Calendar("X-PUBLISHED-TTL:P9999999999W\r\n"), std::nullopt},
      {"nine digits", Calendar("X-PUBLISHED-TTL:P999999999W\r\n"), seconds{999'999'999LL * 7 * 86400}},
      {"no calendar, no end", "X-PUBLISHED-TTL:PT1H", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PublishedRefreshInterval(c.text), c.interval);
  }
}

class RefreshScheduleTest : public ::testing::Test {
protected:
  const RefreshSchedule::TimePoint start = RefreshSchedule::Clock::from_time_t(1'800'000'000);
};

TEST_F(RefreshScheduleTest, NamedIntervalIsBoundedAndMissingOneIsHourly) {
  struct Case {
    std::optional<seconds> published;
    seconds interval;
  };
  for (const Case& c : {Case{std::nullopt, 1h}, Case{6h, 6h}, Case{0s, 15min}, Case{1min, 15min}, Case{15min, 15min},
                        Case{seconds{999'999'999LL * 7 * 86400}, 24h * 7}}) {
    SCOPED_TRACE(c.published ? c.published->count() : -1);
    RefreshSchedule schedule;
    EXPECT_TRUE(schedule.IsDue(start)) << "nothing fetched yet";
    schedule.Fetched(start, c.published);
    EXPECT_EQ(schedule.Interval(), c.interval);
    EXPECT_EQ(schedule.NextDue(), start + c.interval);
    EXPECT_FALSE(schedule.IsDue(start + c.interval - 1s));
    EXPECT_TRUE(schedule.IsDue(start + c.interval));
  }
}

TEST_F(RefreshScheduleTest, FailureRetriesSoonerAndAskingMakesItDue) {
  RefreshSchedule schedule;
  schedule.Fetched(start, 24h);
  schedule.Failed(start + 24h);
  EXPECT_EQ(schedule.NextDue(), start + 24h + 15min);
  EXPECT_EQ(schedule.Interval(), 24h) << "a failure changes when, not how often";

  schedule.RequestNow(start + 24h + 1min);
  EXPECT_TRUE(schedule.IsDue(start + 24h + 1min));
  schedule.Fetched(start + 24h + 1min, std::nullopt);
  EXPECT_EQ(schedule.NextDue(), start + 24h + 1min + 1h);

  // A failure never waits longer than the interval in force.
  RefreshRules rules;
  rules.afterFailure = 3h;
  RefreshSchedule patient(rules);
  patient.Fetched(start, std::nullopt);
  patient.Failed(start + 1h);
  EXPECT_EQ(patient.NextDue(), start + 2h);
}

TEST_F(RefreshScheduleTest, ResumesFromTheKeptCopysAgeAndDistrustsAFutureOne) {
  RefreshSchedule fresh;
  fresh.Resumed(start - 20min, std::nullopt, start);
  EXPECT_EQ(fresh.NextDue(), start + 40min);

  RefreshSchedule stale;
  stale.Resumed(start - 3h, 2h, start);
  EXPECT_TRUE(stale.IsDue(start));

  // The clock went back since the copy was fetched: counted from now.
  RefreshSchedule ahead;
  ahead.Resumed(start + 300 * 24h, std::nullopt, start);
  EXPECT_EQ(ahead.NextDue(), start + 1h);
}

}  // namespace
