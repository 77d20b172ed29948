#include "sheet/LegendLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace {

constexpr unsigned kEveryDay = 0x7F;
constexpr unsigned kMondayToFriday = 0x3E;  // bit 0 is Sunday

// The weekdays a line's days fall on, as bits from Sunday.
unsigned WeekdaysOf(const MarkedSpan& line) {
  const std::int64_t first = DayNumber(line.first), last = DayNumber(line.last);
  if (last - first >= 6) return kEveryDay;
  unsigned days = 0;
  for (std::int64_t day = first; day <= last; ++day)
    days |= 1u << static_cast<unsigned>(std::chrono::weekday(std::chrono::sys_days{std::chrono::days{day}}).c_encoding());
  return days;
}

struct Group {
  std::size_t line;            // where it stands in the result
  std::size_t occurrences = 1;
  unsigned weekdays = 0;
  std::int64_t widestGap = 0;  // the most days from one occurrence's start to the next
  std::int64_t lastStart = 0;
};

std::string Summary(const Group& group, const WeekdayWords& words) {
  if (group.widestGap > 7) return "\u00d7" + std::to_string(group.occurrences);
  if (group.weekdays == kEveryDay) return {};
  if (group.weekdays == kMondayToFriday) return words[1] + "\u2013" + words[5];
  std::string days;
  // Monday first, as people list a week's days; Sunday last.
  for (const unsigned day : {1u, 2u, 3u, 4u, 5u, 6u, 0u}) {
    if ((group.weekdays & 1u << day) == 0) continue;
    if (!days.empty()) days += ", ";
    days += words[day];
  }
  return days;
}

}  // namespace

std::vector<MarkedSpan> LegendLines(const std::vector<MarkedSpan>& legend, const WeekdayWords& weekdays) {
  std::vector<MarkedSpan> lines;
  lines.reserve(legend.size());
  // An event's occurrences by its calendar, its description and its text:
  // an occurrence a change renamed stands on its own.
  std::map<std::tuple<std::size_t, const MarkedEvent*, std::string>, Group> groups;
  for (const MarkedSpan& line : legend) {
    if (!line.event || !line.event->repeats) {
      lines.push_back(line);
      continue;
    }
    const auto [found, added] = groups.try_emplace({line.source, line.event.get(), line.text}, Group{lines.size()});
    Group& group = found->second;
    if (added) {
      group.weekdays = WeekdaysOf(line);
      group.lastStart = DayNumber(line.first);
      lines.push_back(line);
      continue;
    }
    MarkedSpan& first = lines[group.line];
    first.last = std::max(first.last, line.last);
    ++group.occurrences;
    group.weekdays |= WeekdaysOf(line);
    group.widestGap = std::max(group.widestGap, DayNumber(line.first) - group.lastStart);
    group.lastStart = DayNumber(line.first);
  }
  for (const auto& [key, group] : groups) {
    if (group.occurrences < 2) continue;
    const std::string summary = Summary(group, weekdays);
    MarkedSpan& line = lines[group.line];
    if (!summary.empty()) line.text += (line.text.empty() ? "" : " \u2014 ") + summary;
    // The line stands for the whole run: no single occurrence's time or name.
    line.start = line.end = 0;
    line.seriesStart = MarkedSpan::kNotInSeries;
  }
  return lines;
}
