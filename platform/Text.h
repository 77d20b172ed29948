#pragma once
// Text is UTF-8 throughout. Every reading of it in the program, from a name
// on the sheet to a file's text and a terminal line, decodes it here, so one
// rule says what well-formed means.

#include <cstddef>
#include <string>
#include <string_view>

// One code point read from UTF-8 and the bytes it took; a length of 0 when
// the bytes at that place are not well-formed UTF-8 (a stray continuation
// byte, a cut-off sequence, an overlong form, a surrogate or a code point
// past U+10FFFF).
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;
};

// The code point that starts at text[at]; `at` must be inside the text.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at) noexcept;

// The offset of the first byte that does not belong to well-formed UTF-8, or
// std::string_view::npos when there is none.
std::size_t FindInvalidUtf8(std::string_view text) noexcept;

// The first whole character of a UTF-8 text: its first code point together
// with the combining marks that follow it ("Ç" written as C + U+0327 stays
// one character). Empty for an empty text; a malformed byte counts as one
// character of its own.
std::string FirstCharacter(std::string_view utf8);
