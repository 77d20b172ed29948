#include "tools/sheet/SheetMarks.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "marks/MarksFile.h"
#include "platform/Dates.h"

namespace {

std::chrono::sys_days SysDay(const CalendarDay& day) {
  return std::chrono::sys_days{std::chrono::days{DayNumber(day)}};
}

bool Touches(const MarkedSpan& span, const CalendarDay& first, const CalendarDay& last) {
  return span.first <= last && span.last >= first;
}

// The first and last day of a sheet of twelve months from year/firstMonth.
// A year with no next one in the int range keeps to its own months.
struct SheetSpan {
  CalendarDay first, last;
  std::int32_t lastYear = 0;
};
SheetSpan SpanOf(std::int32_t year, int firstMonth) {
  const auto month = static_cast<std::uint8_t>(std::clamp(firstMonth, 1, 12));
  if (month == 1 || year == std::numeric_limits<std::int32_t>::max()) return {{year, 1, 1}, {year, 12, 31}, year};
  const CalendarDay first{year, month, 1};
  // The day before the same month a year on: the last day of the month before.
  const auto lastMonth = static_cast<std::uint8_t>(month - 1);
  const std::int32_t next = year + 1;
  const std::uint8_t lastDay = lastMonth == 2 ? (IsLeapYear(next) ? 29 : 28)
                               : (lastMonth == 4 || lastMonth == 6 || lastMonth == 9 || lastMonth == 11) ? 30 : 31;
  return {first, {next, lastMonth, lastDay}, next};
}

// The holidays of the sheet's months.
std::vector<MarkedSpan> HolidaysIn(HolidayRegion region, const SheetSpan& sheet) {
  std::vector<MarkedSpan> holidays;
  for (std::int32_t year = sheet.first.year;; ++year) {
    for (const MarkedSpan& holiday : PublicHolidays(region, year))
      if (Touches(holiday, sheet.first, sheet.last)) holidays.push_back(holiday);
    if (year == sheet.lastYear) break;
  }
  return holidays;
}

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

TDayMarks SheetMarks::DaysOf(std::int32_t year, int firstMonth) const {
  TDayMarks days;
  const SheetSpan sheet = SpanOf(year, firstMonth);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // The file's spans within the sheet, overlapping ones joined first, so a
    // file marks each day once however many spans cover it.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const MarkedSpan& span : files_[i]) {
      if (!Touches(span, sheet.first, sheet.last)) continue;
      const std::int64_t first = DayNumber(std::max(span.first, sheet.first));
      const std::int64_t last = DayNumber(std::min(span.last, sheet.last));
      if (!runs.empty() && first <= runs.back().second + 1) runs.back().second = std::max(runs.back().second, last);
      else runs.emplace_back(first, last);
    }
    for (const auto& [first, last] : runs)
      days.Mark(std::chrono::sys_days{std::chrono::days{first}}, std::chrono::sys_days{std::chrono::days{last}},
                colors_[i]);
  }
  if (holidays_)
    for (const MarkedSpan& holiday : HolidaysIn(*holidays_, sheet)) days.MarkHoliday(SysDay(holiday.first));
  return days;
}

std::vector<MarkedSpan> SheetMarks::LegendOf(std::int32_t year, int firstMonth) const {
  const SheetSpan sheet = SpanOf(year, firstMonth);
  std::vector<MarkedSpan> legend;
  for (const std::vector<MarkedSpan>& file : files_)
    std::copy_if(file.begin(), file.end(), std::back_inserter(legend),
                 [&](const MarkedSpan& s) { return Touches(s, sheet.first, sheet.last); });
  if (holidays_) {
    const std::vector<MarkedSpan> holidays = HolidaysIn(*holidays_, sheet);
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
