/*
 * Makes every line end a line feed, and counts lines under any of the three kinds of line end.
 */
#include "marks/LineEnds.h"

std::string_view WithLineFeeds(std::string_view text, std::string& storage) {
  std::size_t cr = text.find('\r');
  if (cr == std::string_view::npos) return text;
  storage.clear();
  storage.reserve(text.size());
  std::size_t from = 0;
  while (cr != std::string_view::npos) {
    storage.append(text.substr(from, cr - from));
    storage += '\n';
    from = cr + 1;
    // A LF right after the CR belongs to the same CR LF end, so it is skipped.
    if (from < text.size() && text[from] == '\n') ++from;
    cr = text.find('\r', from);
  }
  storage.append(text.substr(from));
  return storage;
}

std::size_t LineAt(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  return line;
}
