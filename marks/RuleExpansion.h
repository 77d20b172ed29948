#pragma once
// The starts an event's repeat rules yield within the years read, for one
// reading of a file, under two budgets of steps (each step one interval of
// the rule's frequency): one for each rule and one for the whole file, both
// counted per year read, so that no file can make the expansion long.

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <functional>

struct MarksReading;

class RuleExpansion final {
public:
  RuleExpansion(std::int32_t firstYear, std::int32_t lastYear, const MarksReading& reading);

  // Hands `add` the starts a rule yields from the first that may touch the
  // years read to the first past them, each with the zone and kind (date or
  // date-time) of the event's `start`; `length` is the event's (in days for
  // an all-day start, else in seconds). Throws EventSkipped for a rule that
  // cannot be read or expanded within its budgets, MarksReadingStopped once
  // the reading is asked to stop.
  void Expand(const icalrecurrencetype& rule, const icaltimetype& start, std::int64_t length,
              const std::function<void(const icaltimetype&)>& add);

private:
  void StopIfAsked() const;
  void SpendSteps(std::size_t steps, std::size_t& ruleSteps);
  bool MeetsSomeDate(const icalrecurrencetype& rule, const icaltimetype& start, std::size_t& ruleSteps);

  std::int64_t firstDay_, lastDay_;  // days since 1970-01-01
  const MarksReading& reading_;
  std::size_t stepsPerRule_ = 0, stepsLeft_ = 0, fruitlessSteps_ = 0;
};
