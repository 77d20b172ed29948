#include "export/EarlyMarks.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

EarlyMarks::EarlyMarks(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear)
    : firstYear_(firstYear), lastYear_(lastYear) {
  try {
    marks_ = LoadSheetMarks(content, firstYear, lastYear);
  } catch (...) {
    error_ = std::current_exception();
  }
#if defined(__GLIBC__)
  // glibc keeps the pages of the freed tree for later allocations, but the
  // marks now sit scattered through them; the free ones go back whole.
  malloc_trim(0);
#endif
}

EarlyMarks::EarlyMarks(SheetMarks held) : marks_(std::move(held)), held_(true) {}

SheetMarks EarlyMarks::Take(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear) {
  const bool read = marks_ || error_;
  const bool sameYears = firstYear == firstYear_ && lastYear == lastYear_;
  std::optional<SheetMarks> marks = std::exchange(marks_, std::nullopt);
  if (std::exchange(held_, false)) return std::move(*marks);
  const std::exception_ptr error = std::exchange(error_, nullptr);
  // Read for other years (the clock passed midnight into a new year in
  // between): its result, or its error, is not this sheet's.
  if (!read || !sameYears) return LoadSheetMarks(content, firstYear, lastYear);
  if (error) std::rethrow_exception(error);
  return std::move(*marks);
}
