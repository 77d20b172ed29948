#pragma once
// The text of a mark: UTF-8 that a legend can print on one line.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Text.h"  // FindInvalidUtf8

// `utf8` (well-formed) on one line: every run of control characters (C0, DEL,
// C1, and the line and paragraph separators) and blanks becomes one space, and
// blanks at either end go.
std::string OneLineText(std::string_view utf8);

// The most bytes of a mark's text kept: far more than a legend line, a pick
// line or a tooltip shows, and small enough that a megabyte of summary on a
// daily event does not cost a megabyte a day.
inline constexpr std::size_t kMaxMarkTextBytes = 400;

// OneLineText cut to at most `most` bytes at a character's start, with an
// ellipsis (three bytes more) where something was cut.
std::string OneLineTextAtMost(std::string_view utf8, std::size_t most);
