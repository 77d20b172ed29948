/*
 * Both tests skip the same opening, a byte order mark then blank space, and look only at the first
 * bytes after it.
 */
#include "net/CalendarBody.h"

#include <cctype>

namespace {

std::string_view Opening(std::string_view body) noexcept {
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
  return body;
}

}  // namespace

bool LooksLikeCalendar(std::string_view body) noexcept {
  constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
  body = Opening(body);
  // Shorter than the marker, an empty body included, is never a calendar.
  if (body.size() < kBegin.size()) return false;
  for (std::size_t i = 0; i < kBegin.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(body[i])) != kBegin[i]) return false;
  return true;
}

bool LooksLikeWebPage(std::string_view body) noexcept { return Opening(body).starts_with('<'); }
