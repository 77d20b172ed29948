#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Dates.h"

namespace {

void ExpectEncodeFails(int y, int m, int d) {
  try {
    EncodeDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d));
    ADD_FAILURE() << y << '-' << m << '-' << d << " encoded";
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid argument to date encode");
  }
}

}  // namespace

TEST(Dates, KnownDays) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
  EXPECT_EQ(DayOfWeek(EncodeDate(2001, 1, 1)), 2);   // a Monday
  EXPECT_EQ(DayOfWeek(EncodeDate(2001, 4, 1)), 1);   // a Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2001, 12, 1)), 7);  // a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);      // proleptic Gregorian: a Monday
}

TEST(Dates, EncoderRejectsWhatIsNotADate) {
  ExpectEncodeFails(0, 1, 1);
  ExpectEncodeFails(10000, 1, 1);
  ExpectEncodeFails(2001, 0, 1);
  ExpectEncodeFails(2001, 13, 1);
  ExpectEncodeFails(2001, 1, 0);
  ExpectEncodeFails(2001, 2, 29);
  ExpectEncodeFails(1900, 2, 29);
  ExpectEncodeFails(2001, 4, 31);
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
}

// One walk over every day of the range: each day is one after the other,
// decodes to what encoded it, and the weekdays cycle without a break.
TEST(Dates, EveryDayRoundTrips) {
  TDateTime expected = EncodeDate(1, 1, 1);
  int weekday = DayOfWeek(expected);
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const int length = DaysInMonth(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m));
      for (int d = 1; d <= length; ++d) {
        const TDateTime date = EncodeDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
                                          static_cast<std::uint16_t>(d));
        ASSERT_EQ(date, expected) << y << '-' << m << '-' << d;
        std::uint16_t yy, mm, dd;
        DecodeDate(date + 0.75, yy, mm, dd);  // a time of day does not change the date
        ASSERT_TRUE(yy == y && mm == m && dd == d) << y << '-' << m << '-' << d;
        // The day under the date, its ISO text and the reader agree.
        const std::optional<CalendarDay> day = DayOf(date + 0.75);
        ASSERT_TRUE(day && *day == MakeCalendarDay(y, m, d) && DateOf(*day) == date) << y << '-' << m << '-' << d;
        ASSERT_EQ(ReadIsoDate(IsoText(*day)), day) << IsoText(*day);
        ASSERT_EQ(DayOfWeek(date), weekday);
        weekday = weekday % 7 + 1;
        expected += 1;
      }
    }
  }
}

TEST(Dates, LeapRules) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_TRUE(IsLeapYear(0));
  EXPECT_TRUE(IsLeapYear(-4));
  EXPECT_TRUE(IsLeapYear(-400));
  EXPECT_FALSE(IsLeapYear(-1));
  EXPECT_FALSE(IsLeapYear(-100));
}

TEST(Dates, DecodeOutsideTheRangeGivesZeros) {
  for (const double date : {-693594.0, 2958466.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
    std::uint16_t y = 1, m = 1, d = 1;
    DecodeDate(date, y, m, d);
    EXPECT_TRUE(y == 0 && m == 0 && d == 0) << date;
  }
}

TEST(Dates, ClockCanBePinned) {
  {
    ScopedClock pinned(EncodeDate(2001, 2, 14) + 0.5);
    EXPECT_EQ(Date(), EncodeDate(2001, 2, 14));
    EXPECT_EQ(Now(), EncodeDate(2001, 2, 14) + 0.5);
  }
  std::uint16_t y, m, d;
  DecodeDate(Date(), y, m, d);
  EXPECT_GE(y, 2024);  // the real clock again
}

// A running program sees a new time zone at once: 26 hours apart, the two
// zones never share a date.
TEST(Dates, TheSystemClockFollowsAChangeOfTimeZone) {
  const char* const saved = std::getenv("TZ");
  const std::string previous = saved ? saved : "";
  setenv("TZ", "UTC-14", 1);
  const TDateTime east = Date();
  setenv("TZ", "UTC+12", 1);
  const TDateTime west = Date();
  if (saved) setenv("TZ", previous.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_GE(east - west, 1.0);
}

TEST(Dates, IsoDate) {
  EXPECT_EQ(IsoDate(0.0), "1899-12-30");
  EXPECT_EQ(IsoDate(EncodeDate(1, 1, 1)), "0001-01-01");
  EXPECT_EQ(IsoDate(EncodeDate(2001, 2, 14) + 0.75), "2001-02-14");  // the time of day is dropped
  EXPECT_EQ(IsoDate(EncodeDate(9999, 12, 31)), "9999-12-31");
  EXPECT_EQ(IsoDate(1e9), "0000-00-00");  // what DecodeDate gives outside the range
}

// The one ISO reader takes exactly four, two and two ASCII digits naming a
// day of 1..9999, and tells a text that is no date from a date that is no day.
TEST(Dates, IsoReader) {
  struct Case {
    const char* text;
    IsoDateShape shape;
  };
  const Case cases[] = {
      {"2026-04-25", IsoDateShape::Day},          {"0001-01-01", IsoDateShape::Day},
      {"9999-12-31", IsoDateShape::Day},          {"2024-02-29", IsoDateShape::Day},
      {"2026-04-25 Dia da Liberdade", IsoDateShape::Day},  // the prefix; the rest is the caller's
      {"2026-02-29", IsoDateShape::NoSuchDay},    {"1900-02-29", IsoDateShape::NoSuchDay},
      {"2026-04-31", IsoDateShape::NoSuchDay},    {"2026-13-01", IsoDateShape::NoSuchDay},
      {"2026-00-10", IsoDateShape::NoSuchDay},    {"2026-01-00", IsoDateShape::NoSuchDay},
      {"0000-01-01", IsoDateShape::NoSuchDay},    {"2026-4-25", IsoDateShape::NotADate},
      {"+026-04-25", IsoDateShape::NotADate},     {" 2026-04-25", IsoDateShape::NotADate},
      {"2026/04/25", IsoDateShape::NotADate},     {"2026-04-2", IsoDateShape::NotADate},
      {"", IsoDateShape::NotADate},               {"\u0662026-04-25", IsoDateShape::NotADate},  // an Arabic-Indic two
  };
  for (const Case& c : cases) {
    CalendarDay day{};
    EXPECT_EQ(ReadIsoDatePrefix(c.text, day), c.shape) << c.text;
    const bool whole = std::string_view(c.text).size() == kIsoDateLength && c.shape == IsoDateShape::Day;
    EXPECT_EQ(ReadIsoDate(c.text).has_value(), whole) << c.text;
    if (c.shape == IsoDateShape::Day) {
      EXPECT_EQ(IsoText(day), std::string_view(c.text).substr(0, kIsoDateLength));
    }
  }
}

// The control's year rule and the bounds made from years no day is made in.
TEST(Dates, SixteenBitYearAndYearBounds) {
  EXPECT_EQ(EncoderYear(2026), 2026);
  EXPECT_EQ(EncoderYear(65536 + 2001), 2001);
  EXPECT_EQ(EncoderYear(70000), 4464);
  EXPECT_EQ(EncoderYear(2026 - 65536), 2026);
  EXPECT_EQ(EncoderYear(-100), 65436);                       // not a year the encoder takes
  EXPECT_EQ(EncoderYear(std::int64_t{INT32_MAX} + 1), 0);     // a sheet's next year, widened
  EXPECT_EQ(EncoderYear(std::int64_t{INT32_MIN}), 0);

  EXPECT_EQ(NewYearNumber(1970), 0);
  EXPECT_EQ(NewYearNumber(1), DayNumber(*MakeCalendarDay(1, 1, 1)));
  EXPECT_EQ(NewYearNumber(10000) - 1, DayNumber(*MakeCalendarDay(9999, 12, 31)));
  // Far years keep their side of every day that can be made.
  EXPECT_EQ(NewYearNumber(70000), NewYearNumber(10001));
  EXPECT_EQ(NewYearNumber(INT32_MAX), NewYearNumber(10001));
  EXPECT_EQ(NewYearNumber(-70000), NewYearNumber(0));
  EXPECT_LT(NewYearNumber(0), NewYearNumber(1));
}
