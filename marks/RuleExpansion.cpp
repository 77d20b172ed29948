#include "marks/RuleExpansion.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "marks/EventSkipped.h"
#include "marks/ICalendarTime.h"
#include "marks/MarksReading.h"
#include "marks/RuleStarts.h"
#include "platform/Dates.h"

namespace {

constexpr std::int32_t kLastExpandedYear = 2582;  // libical's recurrence iterator stops after it

struct IteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

[[noreturn]] void Fail(const std::string& why) { throw EventSkipped{why}; }

// The steps a rule's expansion spends, counted from the wall time the
// iterator has reached: an iterator steps through every interval of its
// frequency, matching or not.
std::int64_t StepSeconds(const icalrecurrencetype& rule) noexcept {
  const std::int64_t interval = std::max<std::int64_t>(1, rule.interval);
  switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE: return interval;
    case ICAL_MINUTELY_RECURRENCE: return 60 * interval;
    case ICAL_HOURLY_RECURRENCE: return 3600 * interval;
    case ICAL_DAILY_RECURRENCE: return kSecondsPerDay * interval;
    case ICAL_WEEKLY_RECURRENCE: return 7 * kSecondsPerDay * interval;
    case ICAL_MONTHLY_RECURRENCE: return 28 * kSecondsPerDay * interval;
    default: return 365 * kSecondsPerDay * interval;
  }
}

bool NarrowsDays(const icalrecurrencetype& rule) noexcept {
  return Entries(rule.by_month) + Entries(rule.by_month_day) + Entries(rule.by_year_day) + Entries(rule.by_week_no) +
             Entries(rule.by_day) >
         0;
}

// Whether a rule's dates are met in every month it allows, as plain
// weekdays, or days up to the 28th, are: the common case, known without
// asking libical.
bool MeetsEveryMonth(const icalrecurrencetype& rule) noexcept {
  if (Entries(rule.by_year_day) + Entries(rule.by_week_no) > 0) return false;
  const std::size_t days = Entries(rule.by_day), monthDays = Entries(rule.by_month_day);
  if (days > 0 && monthDays > 0) return false;
  for (std::size_t i = 0; i < days; ++i)
    if (icalrecurrencetype_day_position(rule.by_day[i]) != 0) return false;
  for (std::size_t i = 0; i < monthDays; ++i)
    if (rule.by_month_day[i] == 0 || rule.by_month_day[i] < -28 || rule.by_month_day[i] > 28) return false;
  return true;
}

}  // namespace

RuleExpansion::RuleExpansion(std::int32_t firstYear, std::int32_t lastYear, const MarksReading& reading)
    : firstDay_(NewYearNumber(firstYear)), lastDay_(NewYearNumber(std::int64_t{lastYear} + 1) - 1), reading_(reading) {
  const auto years = static_cast<std::size_t>(lastYear - firstYear + 1);  // [1, 9999]
  stepsPerRule_ = reading.stepsPerRule * years;
  stepsLeft_ = reading.stepsPerFile * years;
  // What libical spends stepping through the centuries before it gives up
  // on a rule that meets no date, about a tenth of a second here.
  fruitlessSteps_ = reading.stepsPerRule / 10;
}

void RuleExpansion::StopIfAsked() const {
  if (reading_.stopped && reading_.stopped()) throw MarksReadingStopped{};
}

void RuleExpansion::SpendSteps(std::size_t steps, std::size_t& ruleSteps) {
  if (steps > stepsLeft_) {
    stepsLeft_ = 0;
    Fail("has a repeat rule (RRULE) that spends what is left of the file's step budget");
  }
  stepsLeft_ -= steps;
  ruleSteps += steps;
  if (ruleSteps > stepsPerRule_)
    Fail("has a repeat rule (RRULE) that spends its budget of " + std::to_string(stepsPerRule_) +
         " steps before it ends within the years shown");
}

// Whether a rule's dates can be met at all. libical steps through every
// interval until the next match, even through centuries when there is
// none (BYMONTH=2;BYMONTHDAY=30), inside one call that no budget can stop;
// a yearly rule with the same dates shows, cheaply, whether there is one.
bool RuleExpansion::MeetsSomeDate(const icalrecurrencetype& rule, const icaltimetype& start, std::size_t& ruleSteps) {
  icalrecurrencetype yearly;
  icalrecurrencetype_clear(&yearly);
  yearly.freq = ICAL_YEARLY_RECURRENCE;
  std::copy(std::begin(rule.by_month), std::end(rule.by_month), std::begin(yearly.by_month));
  std::copy(std::begin(rule.by_month_day), std::end(rule.by_month_day), std::begin(yearly.by_month_day));
  std::copy(std::begin(rule.by_year_day), std::end(rule.by_year_day), std::begin(yearly.by_year_day));
  std::copy(std::begin(rule.by_week_no), std::end(rule.by_week_no), std::begin(yearly.by_week_no));
  std::copy(std::begin(rule.by_day), std::end(rule.by_day), std::begin(yearly.by_day));
  icaltimetype day = start;
  day.is_date = 1;
  day.zone = nullptr;
  const std::unique_ptr<icalrecur_iterator, IteratorFree> probe(icalrecur_iterator_new(yearly, day));
  const bool met = probe && !icaltime_is_null_time(icalrecur_iterator_next(probe.get()));
  if (!met) SpendSteps(fruitlessSteps_, ruleSteps);
  return met;
}

void RuleExpansion::Expand(const icalrecurrencetype& rule, const icaltimetype& start, std::int64_t length,
                           const std::function<void(const icaltimetype&)>& add) {
  if (rule.freq == ICAL_NO_RECURRENCE) Fail("has a repeat rule (RRULE) that cannot be read");
  if (!icaltime_is_null_time(rule.until) && !Exists(rule.until))
    Fail("has a repeat rule (RRULE) whose end cannot exist (UNTIL=" + WrittenTime(rule.until) + ")");
  const std::int64_t lengthDays = start.is_date ? length : length / kSecondsPerDay + 1;
  const std::int64_t earliest = firstDay_ - 2 - lengthDays;  // a zone moves a start by at most a day
  if (!icaltime_is_null_time(rule.until) && WallDayNumber(rule.until) < earliest) return;

  // Finding out that a rule meets no date costs libical that much: a
  // file that cannot pay for it any more expands no rule.
  if (stepsLeft_ < fruitlessSteps_) Fail("has a repeat rule (RRULE) the file's step budget has nothing left for");
  std::size_t ruleSteps = 0;
  if (NarrowsDays(rule)) {
    // By the second or minute, the steps between two matching days can
    // run into the millions inside one call of libical's.
    if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE)
      Fail("has a repeat rule (RRULE) by the minute or second on chosen dates, too costly to expand");
    if (rule.freq != ICAL_YEARLY_RECURRENCE && !MeetsEveryMonth(rule) && !MeetsSomeDate(rule, start, ruleSteps))
      Fail("has a repeat rule (RRULE) that meets no date");
  }
  std::optional<icaltimetype> from;
  if (rule.count == 0 && WallDayNumber(start) < earliest) {
    from = start;
    const CalendarDay day = DayFromNumber(earliest);
    from->year = static_cast<int>(day.year());
    from->month = static_cast<int>(static_cast<unsigned>(day.month()));
    from->day = static_cast<int>(static_cast<unsigned>(day.day()));
  }
  RuleStarts starts(rule, start, from ? &*from : nullptr, lastDay_ + 2);
  if (!starts.Expandable()) {
    SpendSteps(fruitlessSteps_, ruleSteps);
    Fail("has a repeat rule (RRULE) whose dates cannot be worked out");
  }
  icaltimetype reached = from.value_or(start);
  const std::int64_t stepSeconds = StepSeconds(rule);
  for (icaltimetype next = starts.Next(); !icaltime_is_null_time(next); next = starts.Next()) {
    StopIfAsked();
    const std::int64_t walked = std::max<std::int64_t>(0, WallSeconds(next) - WallSeconds(reached));
    SpendSteps(static_cast<std::size_t>(std::max<std::int64_t>(1, walked / stepSeconds)), ruleSteps);
    reached = next;
    if (WallDayNumber(next) > lastDay_ + 2) return;
    next.zone = start.zone;
    next.is_date = start.is_date;
    if (WallDayNumber(next) >= earliest) add(next);
  }
  // libical yields nothing after its last year: a rule still running then
  // would silently lose its marks in the years beyond.
  const bool endsInTime = rule.count != 0 || (!icaltime_is_null_time(rule.until) &&
                                              rule.until.year <= kLastExpandedYear);
  if (!endsInTime && lastDay_ > (NewYearNumber(std::int64_t{kLastExpandedYear} + 1) - 1))
    Fail("repeats past " + std::to_string(kLastExpandedYear) + ", the last year whose repeats can be worked out");
}
