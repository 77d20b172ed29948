#pragma once
// Integers as text and back, as the year box and the caption show them.

#include <cstdint>
#include <string>
#include <string_view>

// Decimal text of a signed 32-bit value ("-5", "2025").
std::string IntToStr(std::int32_t value);

// The string-to-integer read: leading blanks, an optional sign, then decimal
// digits or a hexadecimal number after "$" or "0x"; nothing may follow.
// Decimal values must fit 32 bits; hexadecimal ones may use all 32 bits and
// wrap to negative ("$FFFFFFFF" is -1). Returns false when the text does not
// convert and leaves value alone then.
bool TryStrToInt(std::string_view text, std::int32_t& value) noexcept;
