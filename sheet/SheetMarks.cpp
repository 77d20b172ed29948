#include "sheet/SheetMarks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "marks/MarksOnDay.h"
#include "platform/Dates.h"
#include "sheet/ShortText.h"

namespace {

bool Touches(const MarkedSpan& span, const CalendarDay& first, const CalendarDay& last) {
  return span.first <= last && span.last >= first;
}

// The first and last day of a sheet of twelve months from year/firstMonth,
// and the years they lie in. A year no sheet can draw holds no days: its
// first day comes after its last.
struct SheetSpan {
  CalendarDay first, last;
  std::int32_t firstYear = 0, lastYear = 0;
};
SheetSpan SpanOf(std::int32_t year, int firstMonth) {
  using namespace std::chrono;
  if (year < 1 || year > 9999) return {*MakeCalendarDay(9999, 12, 31), *MakeCalendarDay(1, 1, 1), year, year};
  const std::chrono::year shown{year};  // [1, 9999]
  const std::chrono::month first{static_cast<unsigned>(std::clamp(firstMonth, 1, 12))};
  if (first == January) return {shown / January / 1, shown / December / last, year, year};
  // The day before the same month a year on: the last day of the month before.
  return {shown / first / 1, (shown + years{1}) / (first - months{1}) / last, year, year + 1};
}

// The holidays of the sheet's months.
std::vector<MarkedSpan> HolidaysIn(HolidayRegion region, const SheetSpan& sheet) {
  std::vector<MarkedSpan> holidays;
  for (std::int32_t year = sheet.firstYear;; ++year) {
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

// The size of a file that can be read again and again, or nothing for one
// that cannot (a pipe, a terminal, standard input).
std::optional<std::uint64_t> RereadableSize(const std::string& path) {
  struct stat status {};
  if (path == "-" || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

std::string MiB(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
  return text;
}

}  // namespace

std::vector<MarkedSpan> JoinedSpans(const std::vector<MarkedSpan>& spans, const CalendarDay& first,
                                    const CalendarDay& last) {
  std::vector<MarkedSpan> joined;
  // Sized once: grown by doubling, a file's legend would hold up to three
  // times its marks' memory for a moment.
  joined.reserve(static_cast<std::size_t>(
      std::count_if(spans.begin(), spans.end(), [&](const MarkedSpan& span) { return Touches(span, first, last); })));
  // The last line of each text so far: a span of that text that starts on
  // or before the day after it ends joins it.
  std::unordered_map<std::string_view, std::size_t> lastOfText;
  for (const MarkedSpan& span : spans) {
    if (!Touches(span, first, last)) continue;
    const auto open = lastOfText.find(span.text);
    if (open != lastOfText.end()) {
      MarkedSpan& line = joined[open->second];
      if (DayNumber(span.first) <= DayNumber(line.last) + 1) {
        line.last = std::max(line.last, span.last);
        continue;
      }
    }
    joined.push_back(span);
    // Keyed by the span in `spans`, which outlives the map: `joined` moves
    // its strings as it grows.
    lastOfText.insert_or_assign(std::string_view(span.text), joined.size() - 1);
  }
  return joined;
}

SheetMarks::SheetMarks(const std::vector<MarksFileChoice>& files, std::optional<HolidayRegion> holidays,
                       std::int32_t firstYear, std::int32_t lastYear, SheetMarksLimits limits,
                       MarksReading reading)
    : holidays_(holidays), limits_(limits), reading_(std::move(reading)), firstYear_(firstYear), lastYear_(lastYear) {
  const bool range = lastYear > firstYear;
  std::uint64_t rereadBytes = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    File file{files[i].path, files[i].color, false, {}};
    const std::optional<std::uint64_t> size = range ? RereadableSize(file.path) : std::nullopt;
    file.readEachYear = size.has_value();
    rereadBytes += size.value_or(0);
    files_.push_back(std::move(file));
  }
  if (rereadBytes > limits_.bytesPerYear)
    throw MarksError("the marks files hold " + MiB(rereadBytes) + ", more than the " + MiB(limits_.bytesPerYear) +
                     " a range of years reads again for each year: draw the years one at a time");
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (!files_[i].readEachYear) files_[i].allYears = ReadMarksFile(files_[i].path, firstYear, lastYear, i, reading_);
  Load(firstYear);
}

SheetMarks SheetMarks::Held(std::vector<HeldCalendar> calendars, std::optional<HolidayRegion> holidays,
                            std::int32_t firstYear, std::int32_t lastYear, SheetMarksLimits limits) {
  SheetMarks marks;
  marks.holidays_ = holidays;
  marks.limits_ = limits;
  marks.firstYear_ = firstYear;
  marks.lastYear_ = lastYear;
  for (std::size_t i = 0; i < calendars.size(); ++i) {
    for (MarkedSpan& span : calendars[i].spans) span.source = i;
    marks.files_.push_back(File{{}, calendars[i].color, false, std::move(calendars[i].spans)});
  }
  marks.Load(firstYear);
  return marks;
}

void SheetMarks::Load(std::int32_t year, int firstMonth) {
  if (loaded_ && year == year_ && firstMonth == firstMonth_) return;
  const SheetSpan sheet = SpanOf(year, firstMonth);
  std::vector<MarkedSpan> legend;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const File& file = files_[i];
    std::vector<MarkedSpan> lines =
        JoinedSpans(file.readEachYear ? ReadMarksFile(file.path, year, sheet.lastYear, i, reading_) : file.allYears,
                    sheet.first, sheet.last);
    for (MarkedSpan& line : lines) line.text = ShortText(line.text);
    legend.insert(legend.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  }
  if (holidays_) {
    const std::vector<MarkedSpan> holidays = HolidaysIn(*holidays_, sheet);
    legend.insert(legend.end(), holidays.begin(), holidays.end());
  }
  std::stable_sort(legend.begin(), legend.end(), LegendBefore);
  legendLinesLoaded_ += legend.size();
  if (legendLinesLoaded_ > limits_.legendLines)
    throw MarksError("the marks of " + std::to_string(firstYear_) + ".." + std::to_string(lastYear_) +
                     " come to more than " + std::to_string(limits_.legendLines) + " legend lines (passed in " +
                     std::to_string(year) + "): draw fewer years or files");
  legend_ = std::move(legend);
  year_ = year;
  firstMonth_ = firstMonth;
  first_ = sheet.first;
  last_ = sheet.last;
  loaded_ = true;
}

TDayMarks SheetMarks::Days() const {
  TDayMarks days;
  // Legend lines of one file join only spans of one text: the days of
  // different texts can still overlap, and are joined here, so a file
  // marks each day of the sheet once however many spans cover it.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (const MarkedSpan& span : legend_) {
      if (span.source != i) continue;
      runs.emplace_back(DayNumber(std::max(span.first, first_)), DayNumber(std::min(span.last, last_)));
    }
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> joined;
    for (const auto& run : runs) {
      if (!joined.empty() && run.first <= joined.back().second + 1) joined.back().second = std::max(joined.back().second, run.second);
      else joined.push_back(run);
    }
    for (const auto& [first, last] : joined)
      days.Mark(std::chrono::sys_days{std::chrono::days{first}}, std::chrono::sys_days{std::chrono::days{last}},
                files_[i].color);
  }
  for (const MarkedSpan& span : legend_)
    if (span.source == kHolidaySource) days.MarkHoliday(std::chrono::sys_days{span.first});
  return days;
}

std::vector<std::string> SheetMarks::TextsOn(const CalendarDay& day) const {
  if (!loaded_ || day < first_ || last_ < day) return {};
  return ::TextsOn({&legend_}, day);
}

std::optional<TColor> SheetMarks::ColorOf(std::size_t source) const {
  if (source < files_.size()) return files_[source].color;
  return std::nullopt;
}
