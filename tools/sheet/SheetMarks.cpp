#include "tools/sheet/SheetMarks.h"

#include <algorithm>
#include <tuple>

#include "marks/MarksFile.h"

namespace {

std::chrono::sys_days SysDay(const CalendarDay& day) {
  return std::chrono::sys_days{std::chrono::days{DayNumber(day)}};
}

bool Touches(const MarkedSpan& span, std::int32_t year) { return span.first.year <= year && span.last.year >= year; }

// Date order; on equal dates the file given first, holidays last.
bool LegendBefore(const MarkedSpan& a, const MarkedSpan& b) {
  return std::tie(a.first, a.last, a.source) < std::tie(b.first, b.last, b.source);
}

}  // namespace

SheetMarks::SheetMarks(const std::vector<MarksFileChoice>& files, std::optional<HolidayRegion> holidays,
                       std::int32_t firstYear, std::int32_t lastYear, const MarksReading& reading)
    : holidays_(holidays) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    files_.push_back(ReadMarksFile(files[i].path, firstYear, lastYear, i, reading));
    colors_.push_back(files[i].color);
  }
}

TDayMarks SheetMarks::DaysOf(std::int32_t year) const {
  TDayMarks days;
  const auto newYear = CalendarDay{year, 1, 1}, newYearsEve = CalendarDay{year, 12, 31};
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // The file's spans within the year, overlapping ones joined first, so a
    // file marks each day of the year once however many spans cover it.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const MarkedSpan& span : files_[i]) {
      if (!Touches(span, year)) continue;
      const std::int64_t first = DayNumber(std::max(span.first, newYear));
      const std::int64_t last = DayNumber(std::min(span.last, newYearsEve));
      if (!runs.empty() && first <= runs.back().second + 1) runs.back().second = std::max(runs.back().second, last);
      else runs.emplace_back(first, last);
    }
    for (const auto& [first, last] : runs)
      days.Mark(std::chrono::sys_days{std::chrono::days{first}}, std::chrono::sys_days{std::chrono::days{last}},
                colors_[i]);
  }
  if (holidays_)
    for (const MarkedSpan& holiday : PublicHolidays(*holidays_, year)) days.MarkHoliday(SysDay(holiday.first));
  return days;
}

std::vector<MarkedSpan> SheetMarks::LegendOf(std::int32_t year) const {
  std::vector<MarkedSpan> legend;
  for (const std::vector<MarkedSpan>& file : files_)
    std::copy_if(file.begin(), file.end(), std::back_inserter(legend), [&](const MarkedSpan& s) { return Touches(s, year); });
  if (holidays_) {
    const std::vector<MarkedSpan> holidays = PublicHolidays(*holidays_, year);
    legend.insert(legend.end(), holidays.begin(), holidays.end());
  }
  std::stable_sort(legend.begin(), legend.end(), LegendBefore);
  return legend;
}

std::vector<std::string> SheetMarks::TextsOn(const CalendarDay& day) const {
  std::vector<std::string> texts;
  for (const MarkedSpan& span : LegendOf(day.year))
    if (span.first <= day && day <= span.last) texts.push_back(span.text);
  return texts;
}

std::optional<TColor> SheetMarks::ColorOf(std::size_t source) const {
  if (source < colors_.size()) return colors_[source];
  return std::nullopt;
}
