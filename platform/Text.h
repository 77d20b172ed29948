#pragma once
// Text is UTF-8 throughout; these helpers keep "one character" meaning one
// whole character, not one byte.

#include <string>
#include <string_view>

// The first whole character of a UTF-8 text: its first code point together
// with the combining marks that follow it ("Ç" written as C + U+0327 stays
// one character). Empty for an empty text; a malformed byte counts as one
// character of its own.
std::string FirstCharacter(std::string_view utf8);
