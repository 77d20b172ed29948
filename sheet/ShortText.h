#pragma once
// A mark's text as one line of a legend, a pick line or a tooltip shows it:
// a text of any length (a file may hold a megabyte in one summary) is cut
// to a length a person reads at a glance, with an ellipsis.

#include <cstddef>
#include <string>
#include <string_view>

// The most characters (code points) a mark's text shows.
inline constexpr std::size_t kMarkTextShown = 120;

// `utf8` (well-formed) whole when it has at most `most` code points, else
// its first `most` - 1 and "…".
std::string ShortText(std::string_view utf8, std::size_t most = kMarkTextShown);
