#pragma once
// The text of a mark: UTF-8 that a legend can print on one line.

#include <cstddef>
#include <string>
#include <string_view>

// The offset of the first byte that does not belong to well-formed UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included), or
// std::string_view::npos when there is none.
std::size_t FindInvalidUtf8(std::string_view text) noexcept;

// `utf8` (well-formed) on one line: every run of control characters (C0, DEL,
// C1, and the line and paragraph separators) and blanks becomes one space, and
// blanks at either end go.
std::string OneLineText(std::string_view utf8);
