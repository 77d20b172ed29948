#pragma once
// The plain date list: `YYYY-MM-DD[..YYYY-MM-DD] text` a line, blank lines
// and whole-line `#` comments. The text is checked UTF-8 with any byte order
// mark already gone; CRLF line ends are read like LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkedSpan.h"

class MarkBudget;

// Appends the entries that touch firstYear..lastYear to `spans`, in file
// order; throws MarksError "NAME:LINE: why" at the first malformed line.
void ReadDateList(std::string_view text, const std::string& name, std::int32_t firstYear,
                  std::int32_t lastYear, std::size_t source, MarkBudget& budget,
                  std::vector<MarkedSpan>& spans);
