#include "marks/MarkBudget.h"

#include <algorithm>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"

MarkBudget::MarkBudget(const std::string& name, const char* what, std::int32_t firstYear, std::int32_t lastYear)
    : name_(name), what_(what) {
  const std::int64_t years = std::max<std::int64_t>(1, std::int64_t{lastYear} - firstYear + 1);  // [1, 9999]
  left_ = static_cast<std::size_t>(years) * kMaxMarksPerYear;
}

void MarkBudget::Spend() {
  if (left_ == 0)
    throw MarksError(name_ + ": more than " + std::to_string(kMaxMarksPerYear) + " " + what_ +
                     " a year; a marks file may not hold more");
  --left_;
}
