/*
 * Rewrites text so that printing it cannot send control sequences to a terminal. Well-formed UTF-8
 * characters that are not controls pass unchanged. Each byte of a control character or a malformed
 * sequence becomes \xhh, and a backslash is doubled, so a literal "\x" in the input cannot be
 * mistaken for an escaped byte.
 */
#include "tools/common/TerminalText.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range is narrowed for four lead bytes to refuse overlong forms, surrogates
  // and values past U+10FFFF. For example, E0 80 80 is overlong and gives 0, because 0x80 is below
  // 0xA0.
  std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text gives 0 before any byte past the end is read.
  if (text.size() - at < length) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Length(text, at);
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // C2 80 to C2 9F encode U+0080 to U+009F, the C1 controls, which are escaped like ASCII
    // controls.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F;
    if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
      // For a malformed sequence only the lead byte is escaped, and scanning resumes at the next
      // byte, so E2 28 becomes "\xe2(".
      const std::size_t bad = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < bad; ++i) AppendEscaped(out, static_cast<std::uint8_t>(text[at + i]));
      at += bad;
    } else if (lead == '\\') {
      out += "\\\\";
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}
