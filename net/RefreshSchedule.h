#pragma once
// When a subscribed calendar is fetched next. After a fetch, the calendar's
// own interval (PublishedRefreshInterval) holds, else the usual one, kept
// between a shortest and a longest; after a failure the next try comes
// sooner. A request from the user makes it due at once. Pure: every call is
// handed the time, so a test drives it with a clock of its own.

#include <chrono>
#include <optional>

struct RefreshRules {
  std::chrono::seconds usual{std::chrono::hours{1}};            // when the calendar names no interval
  std::chrono::seconds shortest{std::chrono::minutes{15}};      // no server is asked more often, on its own
  std::chrono::seconds longest{std::chrono::days{7}};           // a calendar asking for a year still gets looked at
  std::chrono::seconds afterFailure{std::chrono::minutes{15}};  // at most the interval in force
};

class RefreshSchedule final {
public:
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;

  // Due at once: nothing has been fetched yet. Rules whose shortest is
  // above their longest keep the longest.
  explicit RefreshSchedule(const RefreshRules& rules = {}) noexcept;

  // The calendar was fetched, or found unchanged, at `when`; `published` is
  // what it asks for.
  void Fetched(TimePoint when, std::optional<std::chrono::seconds> published) noexcept;
  // A copy fetched at `when` was found on start-up at `now`. A fetch time
  // ahead of `now` (the clock was set back since) counts as `now`.
  void Resumed(TimePoint when, std::optional<std::chrono::seconds> published, TimePoint now) noexcept;
  // The fetch tried at `when` failed.
  void Failed(TimePoint when) noexcept;
  // The user asked for the calendar now.
  void RequestNow(TimePoint now) noexcept;

  TimePoint NextDue() const noexcept { return next_; }
  bool IsDue(TimePoint now) const noexcept { return now >= next_; }
  // The interval between fetches while they succeed.
  std::chrono::seconds Interval() const noexcept { return interval_; }

private:
  std::chrono::seconds Bounded(std::chrono::seconds wanted) const noexcept;

  RefreshRules rules_;
  std::chrono::seconds interval_;
  TimePoint next_{};
};
