/*
 * Marks and holidays share one map keyed by the day count, so the same day can be both marked and
 * a holiday, and each query is one lookup. A day with no entry reads as unmarked and not a
 * holiday.
 */
#include "yearcal/DayMarks.h"

namespace {

std::int64_t Key(std::chrono::sys_days day) noexcept { return day.time_since_epoch().count(); }

}  // namespace

void TDayMarks::Mark(std::chrono::sys_days first, std::chrono::sys_days last, TColor color) {
  // With last before first the loop never runs, so nothing is marked. Every day in the span gets
  // an entry, even one that was only a holiday before.
  for (std::int64_t key = Key(first); key <= Key(last); ++key) {
    Day& day = days_[key];
    if (!day.fill) day.fill = color;
  }
}

void TDayMarks::MarkHoliday(std::chrono::sys_days day) { days_[Key(day)].holiday = true; }

std::optional<TColor> TDayMarks::CellColor(std::chrono::sys_days day) const {
  const auto found = days_.find(Key(day));
  return found == days_.end() ? std::nullopt : found->second.fill;
}

bool TDayMarks::IsHoliday(std::chrono::sys_days day) const {
  const auto found = days_.find(Key(day));
  return found != days_.end() && found->second.holiday;
}
