#include "net/PublishedInterval.h"

#include <libical/ical.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// True when `line` is the property `name` (followed by its parameters or its
// value), in any letter case.
bool IsProperty(std::string_view line, std::string_view name) {
  return StartsWithNoCase(line, name) && line.size() > name.size() &&
         (line[name.size()] == ';' || line[name.size()] == ':');
}

// The value of a content line: what follows the first colon that is not
// inside a quoted parameter value.
std::string_view ValueOf(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return line.substr(i + 1);
  }
  return {};
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// libical adds up each run of digits in an int, so a long run would
// overflow inside it: nine digits at most, and at least one digit at all
// (libical takes a bare "P" as zero). Letters are given in upper case, as
// the format reads them in any case.
std::optional<std::chrono::seconds> ParseDuration(std::string_view value) {
  value = Trimmed(value);
  if (value.empty() || value.size() > 64) return std::nullopt;
  std::string upper;
  int run = 0;
  bool anyDigit = false;
  for (const char c : value) {
    const bool digit = c >= '0' && c <= '9';
    run = digit ? run + 1 : 0;
    if (run > 9) return std::nullopt;
    anyDigit = anyDigit || digit;
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!anyDigit) return std::nullopt;
  // A malformed value only sets libical's error number: errors are not
  // fatal in Debian's libical, and the marks reader keeps them so too.
  const icaldurationtype duration = icaldurationtype_from_string(upper.c_str());
  if (icaldurationtype_is_bad_duration(duration) || duration.is_neg != 0) return std::nullopt;
  // Each field is below 10^9: the sum fits 64 bits with room to spare.
  const std::int64_t seconds = std::int64_t{duration.weeks} * 7 * 86400 + std::int64_t{duration.days} * 86400 +
                               std::int64_t{duration.hours} * 3600 + std::int64_t{duration.minutes} * 60 +
                               std::int64_t{duration.seconds};
  return std::chrono::seconds{seconds};
}

// The text's logical lines (folded ones joined again), one at a time.
class UnfoldedLines final {
public:
  explicit UnfoldedLines(std::string_view text) noexcept : rest_(text) {}

  // The next line without its line break, or false at the end.
  bool Next(std::string& line) {
    if (rest_.empty()) return false;
    line = TakePhysical();
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) line += TakePhysical().substr(1);
    return true;
  }

private:
  std::string_view TakePhysical() noexcept {
    const std::size_t feed = rest_.find('\n');
    std::string_view line = rest_.substr(0, feed);
    rest_ = feed == std::string_view::npos ? std::string_view{} : rest_.substr(feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::string_view rest_;
};

}  // namespace

std::optional<std::chrono::seconds> PublishedRefreshInterval(std::string_view calendarText) {
  std::optional<std::chrono::seconds> refreshInterval, publishedTtl;
  // 1 inside the calendar itself, more inside its events and other parts.
  std::int64_t depth = 0;
  UnfoldedLines lines(calendarText);
  std::string line;
  while (lines.Next(line)) {
    if (IsProperty(line, "BEGIN")) {
      ++depth;
    } else if (IsProperty(line, "END")) {
      --depth;
    } else if (depth == 1) {
      if (!refreshInterval && IsProperty(line, "REFRESH-INTERVAL")) refreshInterval = ParseDuration(ValueOf(line));
      if (!publishedTtl && IsProperty(line, "X-PUBLISHED-TTL")) publishedTtl = ParseDuration(ValueOf(line));
    }
  }
  return refreshInterval ? refreshInterval : publishedTtl;
}
