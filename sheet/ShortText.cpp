#include "sheet/ShortText.h"

namespace {

bool StartsCodePoint(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u; }

}  // namespace

std::string ShortText(std::string_view utf8, std::size_t most) {
  if (most == 0) return {};
  // The byte where the code point numbered `most` - 1 starts, and whether
  // there is one past the `most`th.
  std::size_t points = 0, cut = utf8.size();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!StartsCodePoint(utf8[i])) continue;
    if (points == most - 1) cut = i;
    if (points == most) return std::string(utf8.substr(0, cut)) + "\u2026";
    ++points;
  }
  return std::string(utf8);
}
