#include "marks/MarkText.h"

#include <algorithm>
#include <cstdint>

namespace {

bool BreaksLine(char32_t code) noexcept {
  return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

std::string OneLineText(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Char decoded = DecodeUtf8(utf8, i);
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
