#include "platform/Dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr std::int64_t kFirstDay = (sys_days{year{1} / January / 1} - kEpoch).count();      // -693593
constexpr std::int64_t kLastDay = (sys_days{year{9999} / December / 31} - kEpoch).count();  // 2958465

// Empty: the system's local clock.
std::function<TDateTime()> gClock;

TDateTime SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  tzset();  // a time zone changed while the program runs counts at once
  localtime_r(&now, &local);
  const auto day = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return static_cast<double>((day - kEpoch).count()) + seconds / 86400.0;
}

}  // namespace

bool IsLeapYear(std::int64_t y) noexcept {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(std::uint16_t y, std::uint16_t m) noexcept {
  static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kLengths[m];
}

TDateTime EncodeDate(std::uint16_t y, std::uint16_t m, std::uint16_t d) {
  // Range-check before std::chrono sees the numbers: it would silently wrap them.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
    throw EConvertError(std::string(kDateEncodeError));
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return static_cast<double>((day - kEpoch).count());
}

void DecodeDate(TDateTime date, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d) noexcept {
  y = m = d = 0;
  if (!std::isfinite(date)) return;
  const double whole = std::floor(date);
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) return;
  const year_month_day ymd{kEpoch + days{static_cast<std::int64_t>(whole)}};
  y = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));        // [1, 9999]
  m = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));  // [1, 12]
  d = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));    // [1, 31]
}

int DayOfWeek(TDateTime date) noexcept {
  if (!std::isfinite(date) || std::fabs(date) > 1e15) return 1;
  const auto day = kEpoch + days{static_cast<std::int64_t>(std::floor(date))};
  return static_cast<int>(weekday{day}.c_encoding()) + 1;  // c_encoding: 0 = Sunday
}

TDateTime Date() { return std::floor(Now()); }

TDateTime Now() {
  return gClock ? gClock() : SystemNow();
}

void SetClock(std::function<TDateTime()> clock) { gClock = std::move(clock); }

ScopedClock::ScopedClock(TDateTime now) {
  SetClock([now] { return now; });
}

ScopedClock::~ScopedClock() { SetClock({}); }

std::string IsoDate(TDateTime date) {
  std::uint16_t y, m, d;
  DecodeDate(date, y, m, d);
  char text[32];  // room for any three 16-bit numbers
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{y}, unsigned{m}, unsigned{d});
  return text;
}
