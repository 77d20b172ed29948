#pragma once
// The run time's date routines: whole dates as days since 30 December 1899,
// the proleptic Gregorian calendar for years 1..9999, and a clock that tests
// and tools can pin so that "today" never depends on the real date.
//
// One civil date lies under it all: CalendarDay, std::chrono's
// year_month_day. TDateTime is the control's published form of a day and
// converts to and from it here; QDate appears only where Qt is spoken to
// (QtDates). A day is read from and written as ISO text only through
// ReadIsoDate and IsoText.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Days since 30 December 1899; the program only ever stores whole dates.
using TDateTime = double;

// A day of the proleptic Gregorian calendar. Days are made in the years
// 1..9999 (MakeCalendarDay, the encoder, the ISO reader; only the last day
// of a sheet from September 9999 lies in 10000), well inside the +-32767
// that std::chrono::year holds: a wider year is never handed to it, since
// its value past that range is unspecified. A calendar's 32-bit Year
// reaches a day only through EncoderYear.
using CalendarDay = std::chrono::year_month_day;

// Base of the errors the run time raises; the application reports the
// message of any that reaches it.
class Exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The date encoder's error, the only one that ordinary use can raise.
class EConvertError final : public Exception {
public:
  using Exception::Exception;
};

inline constexpr std::string_view kDateEncodeError = "Invalid argument to date encode";

bool IsLeapYear(std::int64_t year) noexcept;  // whole signed range
int DaysInMonth(std::uint16_t year, std::uint16_t month) noexcept;  // 0 for month outside 1..12

// The control's year rule: a year reaches the date encoder as its low 16
// bits, unsigned, so 65536 + 2001 is laid out as 2001, and 0, 10000 or -100
// cannot be encoded. Every day a calendar draws, marks, numbers or picks
// lies in this year of its month; widened first, so the next year of a
// sheet (Year + 1) follows the same rule.
constexpr std::uint16_t EncoderYear(std::int64_t year) noexcept {
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(year));
}

// The day year/month/day; throws EConvertError with kDateEncodeError unless
// 1 <= year <= 9999, 1 <= month <= 12 and the day lies in that month.
CalendarDay EncodeDay(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// The same day as a TDateTime.
TDateTime EncodeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Splits a date; a date outside 1-1-1 .. 9999-12-31 (or not a number)
// gives 0, 0, 0.
void DecodeDate(TDateTime date, std::uint16_t& year, std::uint16_t& month,
                std::uint16_t& day) noexcept;

int DayOfWeek(TDateTime date) noexcept;  // 1 = Sunday .. 7 = Saturday
int DayOfWeek(const CalendarDay& day) noexcept;  // 1 = Sunday .. 7 = Saturday

// A TDateTime as a day and back. DayOf gives nothing for a date outside
// 1-1-1 .. 9999-12-31 (or not a number); a time of day is dropped.
std::optional<CalendarDay> DayOf(TDateTime date) noexcept;
TDateTime DateOf(const CalendarDay& day) noexcept;

// The day when year/month/day names one in 1..9999, else nothing.
std::optional<CalendarDay> MakeCalendarDay(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// Days since 1970-01-01 (negative before), and back. DayFromNumber is total
// over the dates of years 1..9999; outside them it clamps to the nearest end.
std::int64_t DayNumber(const CalendarDay& day) noexcept;
CalendarDay DayFromNumber(std::int64_t number) noexcept;

// The day number of 1 January of any year, for bounds that may name years
// no day is made in: a year before 0 counts as 0 and one after 10001 as
// 10001, which keeps every comparison with a day of 1..9999 as it would be,
// and the bounds of a sheet that runs into 10000 as they are.
std::int64_t NewYearNumber(std::int64_t year) noexcept;

// The day `count` days after (or before, when negative) `day`, clamped to
// 1-01-01 .. 9999-12-31.
CalendarDay AddDays(const CalendarDay& day, std::int64_t count) noexcept;

// The one ISO writer: "2026-04-25"; years below 1000 are padded to four
// digits ("0033-04-03").
std::string IsoText(const CalendarDay& day);
// A TDateTime in the same form ("2001-01-01", "1899-12-30"); "0000-00-00"
// for a date DecodeDate cannot split.
std::string IsoDate(TDateTime date);

// The one ISO reader: YYYY-MM-DD at the start of `text`, exactly four, two
// and two ASCII digits (kIsoDateLength characters); what follows is the
// caller's.
inline constexpr std::size_t kIsoDateLength = 10;
enum class IsoDateShape : std::uint8_t {
  NotADate,   // not four, two and two digits with dashes between
  NoSuchDay,  // shaped as a date, but no day of 1..9999 (2026-02-30, 0000-01-01)
  Day,        // a day, stored in `day`
};
IsoDateShape ReadIsoDatePrefix(std::string_view text, CalendarDay& day) noexcept;
// The whole of `text` as one day; nothing for anything else.
std::optional<CalendarDay> ReadIsoDate(std::string_view text) noexcept;

// Today, and today with the time of day, from the current clock.
TDateTime Date();
TDateTime Now();

// Replaces the clock behind Date() and Now(); an empty function restores the
// system's local clock.
void SetClock(std::function<TDateTime()> clock);

// Pins the clock for one scope: tests, and exports drawn for a given day.
class ScopedClock final {
public:
  explicit ScopedClock(TDateTime now);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};
