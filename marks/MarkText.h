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
