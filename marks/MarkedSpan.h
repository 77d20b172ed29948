#pragma once
// One marked date or span of dates, as a legend line shows it.

#include <cstddef>
#include <string>

#include "platform/Dates.h"

struct MarkedSpan {
  CalendarDay first, last;  // inclusive; first <= last
  std::string text;         // UTF-8, one line, may be empty
  std::size_t source = 0;   // which input it came from: the index of its marks file, or kHolidaySource
  friend bool operator==(const MarkedSpan&, const MarkedSpan&) = default;
};

// "2026-04-25" for one day, "2026-08-03..2026-08-14" for a span.
std::string LegendDate(const MarkedSpan& span);
