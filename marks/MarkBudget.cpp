/*
 * Holds how many marks a file has left, set once from the years read, and spends or refunds them
 * one at a time.
 */
#include "marks/MarkBudget.h"

#include <algorithm>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"

MarkBudget::MarkBudget(const std::string& name, const char* what, std::int32_t firstYear, std::int32_t lastYear)
    : name_(name), what_(what) {
  // A reversed range still gets one year: 2020..2019 gives 1, and 2020..2022 gives 3.
  const std::int64_t years = std::max<std::int64_t>(1, std::int64_t{lastYear} - firstYear + 1);  // [1, 9999]
  left_ = static_cast<std::size_t>(years) * kMaxMarksPerYear;
}

void MarkBudget::Spend() {
  if (!TrySpend()) throw MarksError(name_ + ": " + Limit() + "; a marks file may not hold more");
}

bool MarkBudget::TrySpend() noexcept {
  if (left_ == 0) return false;
  --left_;
  return true;
}

std::string MarkBudget::Limit() const {
  return "more than " + std::to_string(kMaxMarksPerYear) + " " + what_ + " a year";
}
