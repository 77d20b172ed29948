/*
 * Decodes UTF-8 one code point at a time with strict checks; the invalid-byte scanner and the
 * first-character reader both advance by the decoded lengths.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;  // the smallest code point this length may carry: shorter forms are overlong
  // Leads 0xC0 and 0xC1 can only start overlong forms, and 0xF5 and above only values past
  // U+10FFFF, so they fail here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  // Checked before any continuation byte is read, so a sequence cut off at the end never reads
  // past the text.
  if (text.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0u) != 0x80u) return {};
    code = (code << 6) | (byte(at + k) & 0x3Fu);
  }
  // Example: E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

std::size_t FindInvalidUtf8(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (c.length == 0) return at;
    at += c.length;
  }
  return std::string_view::npos;
}

namespace {

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

}  // namespace

std::string FirstCharacter(std::string_view utf8) {
  if (utf8.empty()) return {};
  // A malformed byte is a character of its own, so the rest still reads.
  const auto characterLength = [&](std::size_t at) { return std::max<std::size_t>(DecodeUtf8(utf8, at).length, 1); };
  std::size_t end = characterLength(0);
  while (end < utf8.size() && IsCombiningMark(DecodeUtf8(utf8, end).code)) end += characterLength(end);
  return std::string(utf8.substr(0, end));
}
