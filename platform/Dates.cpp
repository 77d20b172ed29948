/*
 * Converts between TDateTime serials and std::chrono days, with kEpoch as serial 0, and checks
 * every year, month and day through MakeCalendarDay, which the encoder and the ISO reader share.
 * Day numbers count from 1970-01-01, the base of sys_days, and DayFromNumber and AddDays clamp
 * them to years 1..9999. Date and Now read gClock when it holds a function and the local system
 * time when it is empty; ScopedClock sets it and clears it again.
 */
#include "platform/Dates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

using namespace std::chrono;

// Serial 0; one day later is 1, so 1 January 1900 is serial 2.
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
// Bounds of years 1..9999 as serials, which DayOf checks before it casts.
constexpr std::int64_t kFirstDay = (sys_days{year{1} / January / 1} - kEpoch).count();      // -693593
constexpr std::int64_t kLastDay = (sys_days{year{9999} / December / 31} - kEpoch).count();  // 2958465
// The same bounds counted from 1970-01-01, the base DayFromNumber clamps to.
constexpr std::int64_t kFirstNumber = sys_days{year{1} / January / 1}.time_since_epoch().count();
constexpr std::int64_t kLastNumber = sys_days{year{9999} / December / 31}.time_since_epoch().count();

// Empty: the system's local clock.
std::function<TDateTime()> gClock;

// Seconds are whole, so the fraction moves in steps of 1/86400; noon adds 43200 / 86400 = 0.5.
TDateTime SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  tzset();  // a time zone changed while the program runs counts at once
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  const auto day = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return static_cast<double>((day - kEpoch).count()) + seconds / 86400.0;
}

// Compares plain chars directly, so a byte above 0x7F, negative as char, is simply rejected.
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

// 1900 is not leap (a multiple of 100 but not of 400) while 2000 is; a negative multiple of 4 also
// leaves remainder 0.
bool IsLeapYear(std::int64_t y) noexcept {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(std::uint16_t y, std::uint16_t m) noexcept {
  // Slot 0 is unused so the month indexes directly; February's 28 becomes 29 in a leap year.
  static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kLengths[m];
}

CalendarDay EncodeDay(std::uint16_t y, std::uint16_t m, std::uint16_t d) {
  const std::optional<CalendarDay> day = MakeCalendarDay(y, m, d);
  if (!day) throw EConvertError(std::string(kDateEncodeError));
  return *day;
}

TDateTime EncodeDate(std::uint16_t y, std::uint16_t m, std::uint16_t d) { return DateOf(EncodeDay(y, m, d)); }

void DecodeDate(TDateTime date, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d) noexcept {
  // Every output is written before the range check, so the early return leaves all three zero.
  y = m = d = 0;
  const std::optional<CalendarDay> day = DayOf(date);
  if (!day) return;
  y = static_cast<std::uint16_t>(static_cast<int>(day->year()));        // [1, 9999]
  m = static_cast<std::uint16_t>(static_cast<unsigned>(day->month()));  // [1, 12]
  d = static_cast<std::uint16_t>(static_cast<unsigned>(day->day()));    // [1, 31]
}

int DayOfWeek(TDateTime date) noexcept {
  // A value that is not finite or is beyond the bound gives 1 and never reaches the cast to an
  // integer.
  if (!std::isfinite(date) || std::fabs(date) > 1e15) return 1;
  // Serial 0, 30 December 1899, is a Saturday: c_encoding 6 gives 7.
  const auto day = kEpoch + days{static_cast<std::int64_t>(std::floor(date))};
  return static_cast<int>(weekday{day}.c_encoding()) + 1;  // c_encoding: 0 = Sunday
}

int DayOfWeek(const CalendarDay& day) noexcept {
  return static_cast<int>(weekday{sys_days{day}}.c_encoding()) + 1;  // c_encoding: 0 = Sunday
}

std::optional<CalendarDay> DayOf(TDateTime date) noexcept {
  if (!std::isfinite(date)) return std::nullopt;
  // Floor sends a negative fraction back a day: -0.25 becomes -1, 29 December 1899.
  const double whole = std::floor(date);
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) return std::nullopt;
  return CalendarDay{kEpoch + days{static_cast<std::int64_t>(whole)}};
}

TDateTime DateOf(const CalendarDay& day) noexcept { return static_cast<double>((sys_days{day} - kEpoch).count()); }

std::optional<CalendarDay> MakeCalendarDay(std::int64_t y, std::int64_t m, std::int64_t d) noexcept {
  // Year and month are checked first so the narrowing to uint16 for DaysInMonth keeps their
  // values; 2026-02-30 fails against 28.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  if (d > DaysInMonth(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m))) return std::nullopt;
  // In range, so each narrowing keeps its value: year [1, 9999], month [1, 12], day [1, 31].
  return CalendarDay{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
}

std::int64_t DayNumber(const CalendarDay& d) noexcept { return sys_days{d}.time_since_epoch().count(); }

CalendarDay DayFromNumber(std::int64_t number) noexcept {
  // Clamping makes every number, however far out, name a valid day.
  return CalendarDay{sys_days{days{std::clamp(number, kFirstNumber, kLastNumber)}}};
}

std::int64_t NewYearNumber(std::int64_t y) noexcept {
  // Year 0 and 10001 are both values std::chrono::year holds, so each bound converts exactly.
  const int bounded = static_cast<int>(std::clamp<std::int64_t>(y, 0, 10001));  // fits std::chrono::year
  return sys_days{year{bounded} / January / 1}.time_since_epoch().count();
}

CalendarDay AddDays(const CalendarDay& day, std::int64_t count) noexcept {
  // Both terms are far inside 64 bits once clamped: a day number needs 22.
  const std::int64_t bounded = std::clamp<std::int64_t>(count, -kLastNumber + kFirstNumber, kLastNumber - kFirstNumber);
  return DayFromNumber(DayNumber(day) + bounded);
}

// A pinned clock's value is floored too, so Date() is always a whole serial.
TDateTime Date() { return std::floor(Now()); }

TDateTime Now() {
  return gClock ? gClock() : SystemNow();
}

void SetClock(std::function<TDateTime()> clock) { gClock = std::move(clock); }

// The destructor clears the clock instead of restoring an earlier one, so with two nested the
// outer pin also ends when the inner one does.
ScopedClock::ScopedClock(TDateTime now) {
  SetClock([now] { return now; });
}

ScopedClock::~ScopedClock() { SetClock({}); }

std::string IsoText(const CalendarDay& d) {
  char text[32];  // room for any year std::chrono holds
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return text;
}

std::string IsoDate(TDateTime date) {
  const std::optional<CalendarDay> day = DayOf(date);
  return day ? IsoText(*day) : "0000-00-00";
}

IsoDateShape ReadIsoDatePrefix(std::string_view text, CalendarDay& day) noexcept {
  static constexpr std::string_view kShape = "dddd-dd-dd";
  static_assert(kShape.size() == kIsoDateLength);
  if (text.size() < kShape.size()) return IsoDateShape::NotADate;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    // Shape is checked before any value is read, so each digit lies in 0..9 and the year stays
    // below 10000.
    const bool fits = kShape[i] == 'd' ? IsDigit(text[i]) : text[i] == '-';
    if (!fits) return IsoDateShape::NotADate;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    std::int64_t value = 0;  // at most four digits
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  // "0000-01-01" passes the shape but fails here as NoSuchDay; `day` is written only for a real
  // day.
  const std::optional<CalendarDay> made = MakeCalendarDay(number(0, 4), number(5, 2), number(8, 2));
  if (!made) return IsoDateShape::NoSuchDay;
  day = *made;
  return IsoDateShape::Day;
}

std::optional<CalendarDay> ReadIsoDate(std::string_view text) noexcept {
  CalendarDay day{};
  // The length must match exactly, so "2024-02-29x" gives nothing though its prefix reads as a
  // day.
  if (text.size() != kIsoDateLength || ReadIsoDatePrefix(text, day) != IsoDateShape::Day) return std::nullopt;
  return day;
}
