// The year box reads its text with TryStrToInt: any bytes, any length. The
// read must agree with a plain reading of the same text (blanks, a sign,
// then decimal digits, or hexadecimal after "$" or "0x"), leave the value
// alone when it fails, and read back every number it writes.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Dates.h"
#include "platform/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::optional<std::int32_t> PlainReading(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    const bool digit = (c >= '0' && c <= '9') ||
                       (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit) return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > (base == 16 ? 8u : 10u)) return std::nullopt;  // beyond 32 bits either way
  std::uint64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (base == 16) {
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::int32_t kUntouched = 0x5EED;
  std::int32_t value = kUntouched;
  const bool read = TryStrToInt(text, value);
  const std::optional<std::int32_t> expected = PlainReading(text);
  FUZZ_CHECK(read == expected.has_value());
  FUZZ_CHECK(read ? value == *expected : value == kUntouched);

  if (size >= 4) {
    std::int32_t number;
    std::memcpy(&number, data, sizeof number);
    std::int32_t back = 0;
    FUZZ_CHECK(TryStrToInt(IntToStr(number), back) && back == number);
  }
  return 0;
}
