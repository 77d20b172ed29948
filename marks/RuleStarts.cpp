/*
 * Yields a rule's successive starts, resumed at `from` when it is given. It uses
 * SimpleRecurrence's stepper when stepping is asked for and Of yields one, and libical's iterator
 * otherwise. given_ counts the non-null starts handed out, so the stepper can hand over to the
 * iterator midway.
 */
#include "marks/RuleStarts.h"

RuleStarts::RuleStarts(const icalrecurrencetype& rule, const icaltimetype& start, const icaltimetype* from,
                       std::int64_t lastKept, bool stepped)
    : rule_(rule), start_(start) {
  if (from != nullptr) from_ = *from;
  if (stepped) stepper_ = SimpleRecurrence::Of(rule, start, from, lastKept);
  if (!stepper_) OpenIterator();
}

void RuleStarts::OpenIterator() {
  iterator_.reset(icalrecur_iterator_new(rule_, start_));
  if (iterator_ && from_) icalrecur_iterator_set_start(iterator_.get(), *from_);
}

icaltimetype RuleStarts::Next() {
  if (stepper_) {
    if (const std::optional<icaltimetype> next = stepper_->Next()) {
      if (!icaltime_is_null_time(*next)) ++given_;
      return *next;
    }
    // A wall time the zone skips: libical's iterator goes on from the same
    // place, walked there again.
    stepper_.reset();
    // A fresh iterator replays given_ steps, which skips the starts the stepper already gave.
    OpenIterator();
    for (std::int64_t i = 0; i < given_ && iterator_; ++i) icalrecur_iterator_next(iterator_.get());
  }
  return iterator_ ? icalrecur_iterator_next(iterator_.get()) : icaltime_null_time();
}
