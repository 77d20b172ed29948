#pragma once
// The repeat rules calendars are mostly made of, stepped by date arithmetic:
// libical's own iterator runs every step through ICU's calendar, far slower
// than counting days. What it yields is libical's, start for start, so it
// is used only with the libical it was checked against (StepsThisLibical).

#include <libical/ical.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

// Whether the stepper was checked against this version of libical, start
// for start (tests/SimpleRecurrenceTest.cpp, with 30,000 random rules):
// 3.0.16, Debian 12's. A libical of any other version may step differently,
// and its rules are left to its own iterator (RuleStarts); to take the
// stepper to a new version, run those tests against it and add it here.
constexpr bool SteppedLibicalVersion(int major, int minor, int patch) noexcept {
  return major == 3 && minor == 0 && patch == 16;
}
inline constexpr bool kStepsThisLibical =
    SteppedLibicalVersion(ICAL_MAJOR_VERSION, ICAL_MINOR_VERSION, ICAL_PATCH_VERSION);

// How many entries one of a rule's BY lists holds (libical ends them with
// ICAL_RECURRENCE_ARRAY_MAX).
template <std::size_t N>
constexpr std::size_t Entries(const short (&list)[N]) noexcept {
  std::size_t n = 0;
  while (n < N && list[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
  return n;
}

// Yields the starts icalrecur_iterator_new(rule, start) and then
// icalrecur_iterator_next yield, field for field, for the simple rules, with
// any INTERVAL, COUNT or UNTIL: FREQ=DAILY with no BY parts; WEEKLY with or
// without plain weekdays in the week's order (BYDAY=MO,WE), from a start on
// any weekday (one that is not the rule's is not yielded, and COUNT counts
// from the first that is); MONTHLY with days 1..28 (BYMONTHDAY=5,20) that
// hold the start's day, or none and a start on day 1..28; YEARLY with no BY
// parts, from a start that is not 29 February. Starts lie in 1583..2582,
// and a zoned start between 04:00 and 21:59. Libical's own ways are
// followed, not the standard's: how it finds the first week after a later
// start, how it compares with UNTIL, that it stops after the year 2582.
//
// Anything else is refused (Of gives nothing) and left to libical's iterator,
// which then behaves exactly as before.
class SimpleRecurrence final {
public:
  // The stepper for `rule` from `start`, moved on to `from` first (as
  // icalrecur_iterator_set_start moves libical's iterator) when `from` is
  // given; nothing when the rule is not one it steps as libical does.
  //
  // A caller that keeps no start after `lastKept` (days since 1970-01-01)
  // says so: the starts more than a week after it are then not checked
  // against the zone's clock changes (see Next), a check that asks libical
  // about years it would otherwise never be asked about, and libical works
  // a zone's changes out again, from their first, for each later year.
  static std::optional<SimpleRecurrence> Of(const icalrecurrencetype& rule, const icaltimetype& start,
                                            const icaltimetype* from = nullptr,
                                            std::int64_t lastKept = std::numeric_limits<std::int64_t>::max());

  // The next start, the null time after the last one. Nothing once the
  // stepper has met a wall time its zone skips (a clock change) or a change
  // of the zone's offset by hours, which libical's calendar follows in ways
  // of its own: the starts from there on are libical's to give.
  std::optional<icaltimetype> Next();

private:
  SimpleRecurrence() = default;

  // Where libical's iterator starts over: its icalrecur_iterator_set_start
  // (and the start it makes inside icalrecur_iterator_new).
  void StartAt(const icaltimetype& start, bool first);
  void Step();
  void StepWeekly();
  void NextMonthDay();
  void ExpandMonth();
  void ExpandYear();
  // A day the iterator's calendar stands on at the rule's time of day;
  // where the zone skips that time, libical's calendar moves it.
  void Visit(std::int64_t day);
  // Of the zone at the rule's time of day, in seconds; nothing for a time
  // the zone skips.
  std::optional<std::int64_t> UtcOffset(std::int64_t day) const;
  icaltimetype At(std::int64_t day) const;

  icalrecurrencetype_frequency freq_ = ICAL_NO_RECURRENCE;
  std::int64_t interval_ = 1;  // [1, 32767]
  std::int64_t count_ = 0;     // 0 for none
  icaltimetype until_{};       // null for none
  int weekStart_ = ICAL_MONDAY_WEEKDAY;           // [1, 7], Sunday 1
  std::array<int, 7> weekdays_{};                 // [1, 7], in order from weekStart_
  std::size_t weekdayCount_ = 0;                  // [0, 7]; 0 until the first start for a rule without BYDAY
  bool byDay_ = false;                            // the rule gave BYDAY
  std::uint32_t monthDays_ = 0;                   // bit d for day d, [1, 28]
  int yearlyMonth_ = 1, yearlyDay_ = 1;           // of the start

  icaltimetype start_{};         // DTSTART, as given
  std::int64_t ruleStart_ = 0;   // the start's day, moved to the week's first BYDAY for a weekly rule
  icaltimetype iteratorStart_{}; // the earliest start to yield
  std::int64_t day_ = 0;         // days since 1970-01-01: where the iterator stands
  std::int64_t periodStart_ = 0; // the day a monthly or yearly period was opened on
  std::size_t weekdayIndex_ = 0; // [0, weekdayCount_)
  icaltimetype last_{};          // the last start reached
  std::int64_t yielded_ = 0;
  bool checkGaps_ = false;       // a zone with clock changes
  std::int64_t lastChecked_ = 0; // days since 1970-01-01
  std::optional<std::int64_t> firstOffset_;  // seconds, at the first day visited
  bool lost_ = false;            // met a skipped wall time
  bool ended_ = false;
};
