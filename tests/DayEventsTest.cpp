// A day's events in full: when each is on the day, on the user's clock or as
// written, and the order the day list gives them in.

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <vector>

#include "planner/DayEvents.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

CalendarDay Day(int y, unsigned m, unsigned d) { return *MakeCalendarDay(y, m, d); }

// Only start, end and the event's flags matter to the tests below; every timed mark sits on 1
// January 2026 whatever its seconds say.
MarkedSpan Timed(std::int64_t start, std::int64_t end, bool floating = false) {
  auto event = std::make_shared<MarkedEvent>();
  event->allDay = false;
  event->floating = floating;
  MarkedSpan mark{Day(2026, 1, 1), Day(2026, 1, 1), "t"};
  mark.start = start;
  mark.end = end;
  mark.event = event;
  return mark;
}

// It carries no event, and the cases below expect such a mark to be treated as all day.
MarkedSpan AllDay(CalendarDay first, CalendarDay last) { return MarkedSpan{first, last, "a"}; }

constexpr std::int64_t kJan5At8Utc = 1767600000;   // 2026-01-05 08:00 UTC
constexpr std::int64_t kJul1At8Utc = 1782892800;   // 2026-07-01 08:00 UTC
constexpr std::int64_t kMar1At2330 = 1772407800;   // 2026-03-01 23:30, as written

TEST(DayEvents, SaysWhenOnTheUsersClockOrAsWritten) {
  // Pinning the viewer to Lisbon makes the expected clock times independent of the machine's zone.
  const ScopedTimeZone viewer("Europe/Lisbon");
  const QLocale english(QLocale::English, QLocale::UnitedKingdom);
  struct Case {
    const char* what;
    MarkedSpan mark;
    const char* when;
  };
  const Case cases[] = {
      {"winter, Lisbon on UTC", Timed(kJan5At8Utc, kJan5At8Utc + 1800), "08:00\u201308:30"},
      {"summer time moves it an hour", Timed(kJul1At8Utc, kJul1At8Utc + 1800), "09:00\u201309:30"},
      {"no zone: as written, past midnight", Timed(kMar1At2330, kMar1At2330 + 3600, true), "23:30\u201300:30"},
      {"ends two days on", Timed(kMar1At2330, kMar1At2330 + 2 * 86400, true), "23:30\u20133 Mar 23:30"},
      {"no end", Timed(kJan5At8Utc, kJan5At8Utc), "08:00"},
      {"one day", AllDay(Day(2026, 8, 4), Day(2026, 8, 4)), ""},
      {"a span in a month", AllDay(Day(2026, 8, 3), Day(2026, 8, 14)), "3\u201314 Aug"},
      {"across months", AllDay(Day(2026, 7, 30), Day(2026, 8, 2)), "30 Jul \u2013 2 Aug"},
      {"across years", AllDay(Day(2026, 12, 30), Day(2027, 1, 2)), "30 Dec 2026\u20132 Jan 2027"},
  };
  for (const Case& c : cases) EXPECT_EQ(WhenOnDay(c.mark, english), QString::fromUtf8(c.when)) << c.what;
}

TEST(DayEvents, AllDayFirstThenByStart) {
  // The mark nine has end 0, so only its start counts here.
  const MarkedSpan ten = Timed(kJan5At8Utc + 7200, kJan5At8Utc + 9000), nine = Timed(kJan5At8Utc + 3600, 0);
  const MarkedSpan holiday = AllDay(Day(2026, 1, 5), Day(2026, 1, 5)), span = AllDay(Day(2026, 1, 1), Day(2026, 1, 9));
  std::vector<DayEvent> events{{&ten, "w"}, {&holiday, "h"}, {&nine, "w"}, {&span, "f"}};
  // The expected order puts holiday ahead of span although span's first day is earlier, which is
  // the order they were given in.
  SortForDay(events);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].mark, &holiday);
  EXPECT_EQ(events[1].mark, &span);
  EXPECT_EQ(events[2].mark, &nine);
  EXPECT_EQ(events[3].mark, &ten);
}

}  // namespace
