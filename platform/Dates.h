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

// The date of year/month/day; throws EConvertError with kDateEncodeError
// unless 1 <= year <= 9999, 1 <= month <= 12 and the day lies in that month.
TDateTime EncodeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Splits a date; a date outside 1-1-1 .. 9999-12-31 (or not a number)
// gives 0, 0, 0.
void DecodeDate(TDateTime date, std::uint16_t& year, std::uint16_t& month,
                std::uint16_t& day) noexcept;

int DayOfWeek(TDateTime date) noexcept;  // 1 = Sunday .. 7 = Saturday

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

// Decimal text of a signed 32-bit value ("-5", "2025").
std::string IntToStr(std::int32_t value);

// The string-to-integer read: leading blanks, an optional sign, then decimal
// digits or a hexadecimal number after "$" or "0x"; nothing may follow.
// Decimal values must fit 32 bits; hexadecimal ones may use all 32 bits and
// wrap to negative ("$FFFFFFFF" is -1). Returns false when the text does not
// convert and leaves value alone then.
bool TryStrToInt(std::string_view text, std::int32_t& value) noexcept;
