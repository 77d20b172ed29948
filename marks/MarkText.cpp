#include "marks/MarkText.h"

#include <algorithm>
#include <cstdint>

namespace {

// The code point that starts at text[i] and its length in bytes, or a length
// of 0 when the bytes there are not well-formed UTF-8.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;  // smallest code point this length may carry: shorter forms are overlong
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (text.size() - i < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return {};
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

bool BreaksLine(char32_t code) noexcept {
  return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded decoded = DecodeAt(text, i);
    if (decoded.length == 0) return i;
    i += decoded.length;
  }
  return std::string_view::npos;
}

std::string OneLineText(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < utf8.size();) {
    Decoded decoded = DecodeAt(utf8, i);
    if (decoded.length == 0) decoded = {0xFFFD, 1};  // callers check first; never loop on a bad byte
    if (decoded.code == ' ' || BreaksLine(decoded.code)) {
      pendingSpace = !line.empty();
    } else {
      if (pendingSpace) line += ' ';
      pendingSpace = false;
      if (decoded.code == 0xFFFD && utf8.substr(i, decoded.length) != "\xEF\xBF\xBD")
        line += "\xEF\xBF\xBD";
      else
        line.append(utf8.substr(i, decoded.length));
    }
    i += decoded.length;
  }
  return line;
}

std::string OneLineTextAtMost(std::string_view utf8, std::size_t most) {
  // Cleaning never makes a text longer: twice `most` bytes of the input are
  // plenty unless it is mostly blanks, and a megabyte is never cleaned whole.
  std::size_t read = std::min(utf8.size(), most * 2 + 8);
  while (read < utf8.size() && read > 0 && (static_cast<unsigned char>(utf8[read]) & 0xC0u) == 0x80u) --read;
  std::string line = OneLineText(utf8.substr(0, read));
  if (line.size() <= most) return read == utf8.size() ? line : line + "\u2026";
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) --cut;  // not inside a character
  line.resize(cut);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\u2026";
}
