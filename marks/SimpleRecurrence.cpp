#include "marks/SimpleRecurrence.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>

// The stepper is libical's iterator (icalrecur.c) retold with days since
// 1970 in place of ICU's calendar: where the iterator stands (day_), which
// of a week's days it is on, the period a month or year was opened on, each
// step it takes, including those that land before the first start to
// yield. Retelling it, not following the standard, is what makes the starts
// equal: libical finds the first week after a later start by a rule of its
// own, for one.
//
// ICU's calendar stands on each day at the rule's time of day, in the
// start's zone. Where the zone skips that time (clocks going forward), ICU
// moves it on and libical yields the moved time, sometimes on the next start
// too; where the zone's offset changes by a day (Samoa, 2011), ICU's adding
// of days moves the date. The stepper checks every day the calendar stands
// on and gives up at the first such day, where libical takes over. Its zone
// data is libical's (the system's) while ICU keeps its own, older copy: the
// hours clock changes happen at (22:00 to 04:00 here) are left to libical
// whole, so that a change only ICU still knows of cannot part the two.

namespace {

constexpr int kFirstYear = 1583;  // ICU's calendar is Julian before 15 October 1582
constexpr int kLastYear = 2582;   // libical yields nothing after it
constexpr int kFirstSafeHour = 4, kLastSafeHour = 21;
constexpr std::int64_t kLargeChange = 3 * 3600;  // seconds

constexpr std::int64_t DayNumber(std::int64_t year, int month, int day) noexcept {  // year [1582, 2582]
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{static_cast<int>(year)}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  return sys_days{date}.time_since_epoch().count();
}

constexpr std::int64_t kLastDay = DayNumber(kLastYear, 12, 31);

std::chrono::year_month_day Civil(std::int64_t day) noexcept {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

int YearOf(const std::chrono::year_month_day& date) noexcept { return static_cast<int>(date.year()); }
int MonthOf(const std::chrono::year_month_day& date) noexcept { return static_cast<int>(static_cast<unsigned>(date.month())); }
int DayOf(const std::chrono::year_month_day& date) noexcept { return static_cast<int>(static_cast<unsigned>(date.day())); }

std::int64_t DayNumber(const icaltimetype& t) noexcept { return DayNumber(t.year, t.month, t.day); }

// libical's weekday numbers: Sunday 1 to Saturday 7.
int Weekday(std::int64_t day) noexcept {
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{std::chrono::days{day}}}.c_encoding()) + 1;
}

std::int64_t DayOfYear(std::int64_t day) noexcept { return day - DayNumber(YearOf(Civil(day)), 1, 1) + 1; }

int DaysInMonth(std::int64_t year, int month) noexcept {
  using namespace std::chrono;
  return static_cast<int>(static_cast<unsigned>(
      year_month_day_last{std::chrono::year{static_cast<int>(year)}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}}
          .day()));
}

bool ValidTime(const icaltimetype& t) noexcept {
  if (icaltime_is_null_time(t) || t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 ||
      t.day < 1 || t.day > DaysInMonth(t.year, t.month))
    return false;
  // libical refuses a leap second in a start.
  return t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59);
}

// How far into a week starting on `weekStart` a weekday is, [0, 6].
int WeekPosition(int weekday, int weekStart) noexcept {
  const int position = weekday - weekStart;
  return position < 0 ? position + 7 : position;
}

}  // namespace

std::optional<SimpleRecurrence> SimpleRecurrence::Of(const icalrecurrencetype& rule, const icaltimetype& start,
                                                     const icaltimetype* from, std::int64_t lastKept) {
  if (rule.rscale != nullptr || rule.skip != ICAL_SKIP_OMIT || rule.interval < 1 || rule.count < 0) return std::nullopt;
  if (Entries(rule.by_second) + Entries(rule.by_minute) + Entries(rule.by_hour) + Entries(rule.by_year_day) +
          Entries(rule.by_week_no) + Entries(rule.by_month) + Entries(rule.by_set_pos) >
      0)
    return std::nullopt;
  if (!ValidTime(start)) return std::nullopt;
  const bool zoned = !start.is_date && start.zone != nullptr && start.zone != icaltimezone_get_utc_timezone();
  if (start.is_date && start.zone != nullptr) return std::nullopt;
  if (zoned && (start.hour < kFirstSafeHour || start.hour > kLastSafeHour)) return std::nullopt;

  SimpleRecurrence s;
  s.freq_ = rule.freq;
  s.interval_ = rule.interval;
  s.count_ = rule.count;
  s.until_ = rule.until;
  s.start_ = start;
  s.checkGaps_ = zoned;
  // A week on: where libical's calendar moves a start by a day, the start
  // it yields for one after lastKept is still after it.
  s.lastChecked_ = lastKept < kLastDay - 7 ? lastKept + 7 : kLastDay;
  const std::size_t days = Entries(rule.by_day), monthDays = Entries(rule.by_month_day);
  switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (days + monthDays > 0) return std::nullopt;
      break;
    case ICAL_YEARLY_RECURRENCE:
      if (days + monthDays > 0) return std::nullopt;
      // Libical skips the years without 29 February in a way of its own.
      if (start.month == 2 && start.day == 29) return std::nullopt;
      s.yearlyMonth_ = start.month;
      s.yearlyDay_ = start.day;
      break;
    case ICAL_WEEKLY_RECURRENCE: {
      if (monthDays > 0 || days > 7 || rule.week_start < ICAL_SUNDAY_WEEKDAY || rule.week_start > ICAL_SATURDAY_WEEKDAY)
        return std::nullopt;
      s.weekStart_ = rule.week_start;
      // Plain weekdays, each once, in the week's order: libical steps
      // through them in the order they are stored. A start on another
      // weekday is not yielded, and COUNT counts from the first that is.
      for (std::size_t i = 0; i < days; ++i) {
        const int weekday = rule.by_day[i];
        if (weekday < ICAL_SUNDAY_WEEKDAY || weekday > ICAL_SATURDAY_WEEKDAY) return std::nullopt;
        if (i > 0 && WeekPosition(weekday, s.weekStart_) <= WeekPosition(s.weekdays_[i - 1], s.weekStart_))
          return std::nullopt;
        s.weekdays_[i] = weekday;
      }
      s.weekdayCount_ = days;
      s.byDay_ = days > 0;
      break;
    }
    case ICAL_MONTHLY_RECURRENCE:
      if (days > 0) return std::nullopt;
      for (std::size_t i = 0; i < monthDays; ++i) {
        const int day = rule.by_month_day[i];
        if (day < 1 || day > 28) return std::nullopt;
        s.monthDays_ |= std::uint32_t{1} << day;
      }
      if (monthDays == 0) {
        if (start.day > 28) return std::nullopt;
        s.monthDays_ = std::uint32_t{1} << start.day;
      }
      if ((s.monthDays_ & (std::uint32_t{1} << start.day)) == 0) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }

  s.ruleStart_ = DayNumber(start);
  s.Visit(s.ruleStart_);
  s.StartAt(start, true);
  // libical cannot start after its last year.
  if (s.lost_ || s.day_ > kLastDay) return std::nullopt;
  // libical moves no iterator with a COUNT: it counts from the start.
  if (from != nullptr && rule.count == 0) {
    icaltimetype moved = icaltime_convert_to_zone(*from, const_cast<icaltimezone*>(start.zone));
    if (icaltime_compare(moved, start) < 0) {
      moved = start;
    } else if (!icaltime_is_null_time(rule.until) && icaltime_compare(moved, rule.until) > 0) {
      s.ended_ = true;  // libical parks its iterator past UNTIL
      return s;
    }
    if (!ValidTime(moved)) return std::nullopt;
    s.StartAt(moved, false);
    // Moved past its last year, libical yields that start all the same.
    if (s.lost_ || s.day_ > kLastDay) return std::nullopt;
  }
  return s;
}

void SimpleRecurrence::StartAt(const icaltimetype& start, bool first) {
  iteratorStart_ = start;
  yielded_ = 0;
  day_ = DayNumber(start);
  Visit(day_);
  switch (freq_) {
    case ICAL_YEARLY_RECURRENCE: {
      const std::int64_t behind = (std::int64_t{start.year} - start_.year) % interval_;  // [0, interval)
      if (behind != 0) {
        Visit(DayNumber(start.year, 1, 1));
        const std::int64_t year = start.year + interval_ - behind;  // at most 2582 + 32767
        if (year > kLastYear) {
          day_ = kLastDay + 1;
          return;
        }
        day_ = DayNumber(year, 1, 1);
      }
      ExpandYear();
      break;
    }
    case ICAL_MONTHLY_RECURRENCE: {
      const std::int64_t months = 12 * (std::int64_t{start.year} - start_.year) + (start.month - start_.month);
      const std::int64_t behind = months % interval_;  // [0, interval)
      if (behind != 0) {
        Visit(DayNumber(start.year, start.month, 1));
        const std::int64_t month = 12 * std::int64_t{start.year} + (start.month - 1) + interval_ - behind;
        if (month / 12 > kLastYear) {
          day_ = kLastDay + 1;
          return;
        }
        day_ = DayNumber(month / 12, static_cast<int>(month % 12) + 1, 1);
      }
      ExpandMonth();
      break;
    }
    case ICAL_WEEKLY_RECURRENCE: {
      if (first && !byDay_) {
        // A weekly rule without BYDAY takes the start's weekday as its own.
        weekdays_[0] = Weekday(day_);
        weekdayCount_ = 1;
        break;
      }
      // Back (or on) to the first of the rule's weekdays, in libical's
      // notion of the start's week.
      const int weekday = Weekday(day_);
      int move = weekdays_[0] - weekday;
      if (move != 0 && weekday < weekStart_) move -= 7;
      if ((weekday < weekdays_[0] && move >= 0) || move < 0) {
        day_ += move;
        Visit(day_);
      }
      if (icaltime_compare(start, start_) == 0) ruleStart_ = day_;
      if (interval_ > 1) {
        // Weeks since the rule's start, rounded up, truncated as C does.
        const std::int64_t behind = ((day_ - ruleStart_ + 6) / 7) % interval_;
        if (behind != 0) {
          day_ += 7 * (interval_ - behind);
          Visit(day_);
        }
      }
      break;
    }
    default: {  // daily
      const std::int64_t behind = (day_ - ruleStart_) % interval_;  // [0, interval)
      if (behind != 0) {
        day_ += interval_ - behind;
        Visit(day_);
      }
      break;
    }
  }
  if (day_ <= kLastDay) last_ = At(day_);
}

std::optional<icaltimetype> SimpleRecurrence::Next() {
  if (lost_) return std::nullopt;
  const auto end = [this] {
    ended_ = true;
    return icaltime_null_time();
  };
  if (ended_) return icaltime_null_time();
  if (count_ != 0 && yielded_ >= count_) return end();
  const bool hasUntil = !icaltime_is_null_time(until_);
  if (hasUntil && icaltime_compare(last_, until_) > 0) return end();
  if (yielded_ == 0 && icaltime_compare(last_, iteratorStart_) >= 0) {
    ++yielded_;
    return last_;
  }
  do {
    Step();
    if (lost_) return std::nullopt;
    if (day_ > kLastDay) return end();
    last_ = At(day_);
    if (hasUntil && icaltime_compare(last_, until_) > 0) return end();
  } while (icaltime_compare(last_, iteratorStart_) < 0);
  ++yielded_;
  return last_;
}

void SimpleRecurrence::Step() {
  switch (freq_) {
    case ICAL_DAILY_RECURRENCE:
      day_ += interval_;
      Visit(day_);
      break;
    case ICAL_WEEKLY_RECURRENCE:
      StepWeekly();
      break;
    case ICAL_MONTHLY_RECURRENCE:
      NextMonthDay();
      break;
    default: {  // yearly: one day a year, so always to the next period
      const auto opened = Civil(periodStart_);
      const std::int64_t year = YearOf(opened) + interval_;  // at most 2582 + 32767
      if (year > kLastYear) {
        day_ = kLastDay + 1;
        return;
      }
      // ICU keeps the day of the month, or the last one the month has.
      day_ = DayNumber(year, MonthOf(opened), std::min(DayOf(opened), DaysInMonth(year, MonthOf(opened))));
      ExpandYear();
      break;
    }
  }
}

void SimpleRecurrence::StepWeekly() {
  if (!byDay_) {
    day_ += 7 * interval_;
    Visit(day_);
    return;
  }
  for (;;) {
    bool wrapped = false;
    if (++weekdayIndex_ == weekdayCount_) {
      weekdayIndex_ = 0;
      wrapped = true;
    }
    const int target = WeekPosition(weekdays_[weekdayIndex_], weekStart_);
    const int here = WeekPosition(Weekday(day_), weekStart_);
    // libical passes over a day of the week before New Year unless it is
    // the week's first (where it wraps), reckoning in days of the year.
    if (target + DayOfYear(day_) - here < 1 && !wrapped) continue;
    day_ += target - here;
    if (wrapped) day_ += 7 * interval_;
    Visit(day_);
    return;
  }
}

void SimpleRecurrence::NextMonthDay() {
  const auto opened = Civil(periodStart_);
  const int day = DayOf(Civil(day_));  // [1, 28]: the day the period is at
  const std::uint32_t later = monthDays_ >> (day + 1);
  if (later != 0) {
    day_ = DayNumber(YearOf(opened), MonthOf(opened), day + 1 + std::countr_zero(later));
    return;
  }
  const std::int64_t month = 12 * std::int64_t{YearOf(opened)} + (MonthOf(opened) - 1) + interval_;
  const std::int64_t year = month / 12;
  if (year > kLastYear) {
    day_ = kLastDay + 1;
    return;
  }
  const int monthNumber = static_cast<int>(month % 12) + 1;
  day_ = DayNumber(year, monthNumber, std::min(DayOf(opened), DaysInMonth(year, monthNumber)));
  ExpandMonth();
}

// A month opened where the iterator stands: ICU's calendar stands on the
// first of the month and on each of the rule's days while libical lists
// them, before it goes to the first.
void SimpleRecurrence::ExpandMonth() {
  periodStart_ = day_;
  Visit(day_);
  const auto date = Civil(day_);
  Visit(DayNumber(YearOf(date), MonthOf(date), 1));
  for (std::uint32_t days = monthDays_; days != 0; days &= days - 1)
    Visit(DayNumber(YearOf(date), MonthOf(date), std::countr_zero(days)));
  day_ = DayNumber(YearOf(date), MonthOf(date), std::countr_zero(monthDays_));
}

void SimpleRecurrence::ExpandYear() {
  periodStart_ = day_;
  Visit(day_);
  const int year = YearOf(Civil(day_));
  Visit(DayNumber(year, yearlyMonth_, 1));
  day_ = DayNumber(year, yearlyMonth_, yearlyDay_);
  Visit(day_);
}

void SimpleRecurrence::Visit(std::int64_t day) {
  if (!checkGaps_ || lost_ || day > lastChecked_) return;
  const std::optional<std::int64_t> offset = UtcOffset(day);
  if (!firstOffset_) firstOffset_ = offset;
  // ICU adds days as 24 hours and then makes good the change of the UTC
  // offset less whole days: across a zone's change of a day or more (Samoa
  // skipping 30 December 2011) its date moves. Clock changes come nowhere
  // near kLargeChange.
  if (!offset || !firstOffset_ || std::abs(*offset - *firstOffset_) >= kLargeChange) lost_ = true;
}

std::optional<std::int64_t> SimpleRecurrence::UtcOffset(std::int64_t day) const {
  const icaltimetype wall = At(day);
  icaltimetype utc = wall;
  auto* zone = const_cast<icaltimezone*>(start_.zone);
  icaltimezone_convert_time(&utc, zone, icaltimezone_get_utc_timezone());
  icaltimetype back = utc;
  icaltimezone_convert_time(&back, icaltimezone_get_utc_timezone(), zone);
  if (back.year != wall.year || back.month != wall.month || back.day != wall.day || back.hour != wall.hour ||
      back.minute != wall.minute || back.second != wall.second)
    return std::nullopt;  // a time the zone skips
  const auto seconds = [](const icaltimetype& t) {
    return DayNumber(t) * 86'400 + std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 + t.second;
  };
  return seconds(wall) - seconds(utc);
}

icaltimetype SimpleRecurrence::At(std::int64_t day) const {
  const auto date = Civil(day);
  icaltimetype t = start_;
  t.year = YearOf(date);
  t.month = MonthOf(date);
  t.day = DayOf(date);
  return t;
}
