#include "platform/Text.h"

#include <cstdint>

namespace {

// Length of the UTF-8 sequence at text[i] and its code point; a malformed
// sequence is one byte long and decodes to U+FFFD.
std::size_t DecodeAt(std::string_view text, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    cp = U'\uFFFD';
    return 1;
  }
  cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      cp = U'\uFFFD';
      return 1;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  return length;
}

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

}  // namespace

std::string FirstCharacter(std::string_view utf8) {
  if (utf8.empty()) return {};
  char32_t cp;
  std::size_t end = DecodeAt(utf8, 0, cp);
  while (end < utf8.size()) {
    const std::size_t length = DecodeAt(utf8, end, cp);
    if (!IsCombiningMark(cp)) break;
    end += length;
  }
  return std::string(utf8.substr(0, end));
}
