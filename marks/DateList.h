#pragma once
// The plain date list: `YYYY-MM-DD[..YYYY-MM-DD] text` a line, blank lines
// and whole-line `#` comments. The text is checked UTF-8 with any byte order
// mark already gone; lines end at LF, CRLF or a lone CR (old Mac files).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkedSpan.h"

class MarkBudget;
class MarksWarnings;

// Appends the entries that touch firstYear..lastYear to `spans`, in file
// order; a malformed line is skipped with a warning "FILE:LINE: ..." (the
// error, read strictly). Throws MarksError once the budget is spent.
void ReadDateList(std::string_view text, std::int32_t firstYear,
                  std::int32_t lastYear, std::size_t source, MarkBudget& budget, MarksWarnings& warnings,
                  std::vector<MarkedSpan>& spans);
