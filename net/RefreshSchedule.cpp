/*
 * Holds one interval, published or usual clamped to the rules, and one due time; each call derives
 * the due time from the time it is handed.
 */
#include "net/RefreshSchedule.h"

#include <algorithm>

RefreshSchedule::RefreshSchedule(const RefreshRules& rules) noexcept : rules_(rules) {
  rules_.shortest = std::min(rules_.shortest, rules_.longest);
  interval_ = Bounded(rules_.usual);
}

std::chrono::seconds RefreshSchedule::Bounded(std::chrono::seconds wanted) const noexcept {
  return std::clamp(wanted, rules_.shortest, rules_.longest);
}

void RefreshSchedule::Fetched(TimePoint when, std::optional<std::chrono::seconds> published) noexcept {
  interval_ = Bounded(published.value_or(rules_.usual));
  next_ = when + interval_;
}

void RefreshSchedule::Resumed(TimePoint when, std::optional<std::chrono::seconds> published, TimePoint now) noexcept {
  Fetched(std::min(when, now), published);
}

void RefreshSchedule::Failed(TimePoint when) noexcept {
  // The clamp holds because shortest never exceeds interval_; an afterFailure of two hours under a
  // one-hour interval retries after one hour.
  next_ = when + std::clamp(rules_.afterFailure, rules_.shortest, interval_);
}

void RefreshSchedule::RequestNow(TimePoint now) noexcept { next_ = std::min(next_, now); }
