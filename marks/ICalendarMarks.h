#pragma once
// The events of an iCalendar file, through libical, as marks on the
// viewer's local dates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkedSpan.h"

class MarkBudget;

// Appends the occurrences that touch firstYear..lastYear to `spans`; throws
// MarksError "NAME: why" for a file libical rejects or an event that cannot
// be expanded.
void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, MarkBudget& budget,
                   std::vector<MarkedSpan>& spans);
