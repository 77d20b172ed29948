#pragma once
// The starts one repeat rule yields, as libical's iterator yields them:
// from the date stepper where it follows the rule and was checked against
// this libical (kStepsThisLibical), else from the iterator.

#include <libical/ical.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "marks/SimpleRecurrence.h"

class RuleStarts final {
public:
  // As icalrecur_iterator_new(rule, start), then
  // icalrecur_iterator_set_start(from) when `from` is given. A caller that
  // keeps no start after `lastKept` (days since 1970-01-01) may be handed a
  // start after it that is not quite libical's (see SimpleRecurrence::Of).
  // Without `stepped`, every rule goes to libical's iterator.
  RuleStarts(const icalrecurrencetype& rule, const icaltimetype& start, const icaltimetype* from,
             std::int64_t lastKept = std::numeric_limits<std::int64_t>::max(), bool stepped = kStepsThisLibical);

  // False where libical's iterator refuses the rule or its start.
  bool Expandable() const noexcept { return stepper_.has_value() || iterator_ != nullptr; }

  // The next start; the null time after the last.
  icaltimetype Next();

private:
  struct IteratorFree {
    void operator()(icalrecur_iterator* i) const noexcept { icalrecur_iterator_free(i); }
  };
  void OpenIterator();

  icalrecurrencetype rule_;
  icaltimetype start_;
  std::optional<icaltimetype> from_;
  std::optional<SimpleRecurrence> stepper_;
  std::unique_ptr<icalrecur_iterator, IteratorFree> iterator_;
  std::int64_t given_ = 0;  // starts the stepper gave
};
