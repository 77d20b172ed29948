#pragma once
// The run time's date routines: whole dates as days since 30 December 1899,
// the proleptic Gregorian calendar for years 1..9999, and a clock that tests
// and tools can pin so that "today" never depends on the real date.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Days since 30 December 1899; the program only ever stores whole dates.
using TDateTime = double;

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

// A year as the date encoder takes it: its low 16 bits, unsigned, so
// 65536 + 2001 is laid out as 2001 and 0 or -100 cannot be encoded.
constexpr std::uint16_t EncoderYear(std::int32_t year) noexcept {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(year));
}

// The date of year/month/day; throws EConvertError with kDateEncodeError
// unless 1 <= year <= 9999, 1 <= month <= 12 and the day lies in that month.
TDateTime EncodeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Splits a date; a date outside 1-1-1 .. 9999-12-31 (or not a number)
// gives 0, 0, 0.
void DecodeDate(TDateTime date, std::uint16_t& year, std::uint16_t& month,
                std::uint16_t& day) noexcept;

int DayOfWeek(TDateTime date) noexcept;  // 1 = Sunday .. 7 = Saturday

// The date as year-month-day ("2001-01-01", "1899-12-30"); "0000-00-00"
// for a date DecodeDate cannot split.
std::string IsoDate(TDateTime date);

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
