#pragma once
// Reads a marks file: an iCalendar file (named .ics, or whose text starts
// with BEGIN:VCALENDAR), read through libical, or a plain date list, one
// entry a line:
//   YYYY-MM-DD[..YYYY-MM-DD] text
// with blank lines and whole-line `#` comments, in UTF-8.
//
// Returns the spans that touch any day of the years firstYear..lastYear
// (clamped to 1..9999), in date order (first day, then last day, then the
// order of the file). A span is kept whole, never clipped: the legend shows
// it as written and drawing clips it to the year shown.
//
// A part that cannot be placed (a line that is not a date, an event with no
// start, a broken repeat rule, an unknown time zone, a rule that spends its
// budget) is skipped with a warning and the rest is read, unless the reading
// is strict. What is not a marks file at all (not UTF-8, no calendar in an
// iCalendar file, too big) throws MarksError with one line, "FILE:LINE: why"
// or "FILE: why".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "marks/ICalendarMarks.h"
#include "marks/MarkedSpan.h"
#include "marks/MarksReading.h"

// Bounds on what one file may cost: its size, and the marks it may yield
// (occurrences of repeating events counted one by one) for each year read.
inline constexpr std::size_t kMaxMarksFileBytes = 16u << 20;  // 16 MiB
inline constexpr std::size_t kMaxMarksPerYear = 100'000;
// The iCalendar text a process keeps parsed in MarksFileMemo, all files
// together: a tree takes some twenty times its text in memory.
inline constexpr std::size_t kMaxKeptICalendarBytes = 4u << 20;  // 4 MiB

// The path "-" reads standard input.
inline constexpr std::string_view kStandardInput = "-";

std::vector<MarkedSpan> ReadMarksFile(const std::string& path, std::int32_t firstYear, std::int32_t lastYear,
                                      std::size_t source, const MarksReading& reading = {});

// The same reading of a file's text already in memory; `name` stands for the
// file in messages and, by its extension, tells an iCalendar file.
std::vector<MarkedSpan> ReadMarksText(std::string_view text, const std::string& name, std::int32_t firstYear,
                                      std::int32_t lastYear, std::size_t source, const MarksReading& reading = {});

// Reads one marks file again and again, for other years, as ReadMarksFile
// does; while the file stays as it was (the same file, size, modification
// and change time), an iCalendar file is placed from its tree as parsed the
// last time instead of being read and parsed again. Readings from several
// threads take turns.
class MarksFileMemo final {
public:
  MarksFileMemo() = default;
  ~MarksFileMemo();
  MarksFileMemo(const MarksFileMemo&) = delete;
  MarksFileMemo& operator=(const MarksFileMemo&) = delete;

  std::vector<MarkedSpan> Read(const std::string& path, std::int32_t firstYear, std::int32_t lastYear,
                               std::size_t source, const MarksReading& reading = {});

private:
  struct Stamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const Stamp&) const;
  };
  void Forget();

  std::mutex mutex_;
  std::unique_ptr<ParsedICalendar> parsed_;
  Stamp stamp_;
  std::size_t bytes_ = 0;  // of the text kept parsed
};
