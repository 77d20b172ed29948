#pragma once
// The events of an iCalendar file, through libical, as marks on the
// viewer's local dates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkedSpan.h"
#include "marks/MarksReading.h"

class MarkBudget;
class MarksWarnings;

// Appends the occurrences that touch firstYear..lastYear to `spans`. An event
// that cannot be placed is left out with a warning; throws MarksError
// "NAME: why" for a text that holds no calendar at all.
void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget,
                   MarksWarnings& warnings, std::vector<MarkedSpan>& spans);
