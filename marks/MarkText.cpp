#include "marks/MarkText.h"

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
