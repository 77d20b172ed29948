/*
 * Copies text through unchanged except that it writes every byte of a malformed sequence, C0
 * control, DEL or C1 control as lowercase \xNN, and doubles each backslash.
 */
#include "platform/TerminalText.h"

#include <cstdint>

#include "platform/Text.h"

namespace {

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
    const std::size_t length = DecodeUtf8(text, at).length;
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // C1 controls U+0080..U+009F are encoded as 0xC2 then 0x80..0x9F; the length of 2 ensures the
    // second byte exists.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F;
    if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
      // A malformed position escapes only its lead byte, so decoding resumes at the next byte.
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
