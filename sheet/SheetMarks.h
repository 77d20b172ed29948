#pragma once
// What the sheet marks: the dates of the user's marks files, each file with
// its cell colour, and a country's public holidays. Only one sheet's marks
// are held at a time: Load reads the twelve months a sheet is about to draw,
// so a PDF of a hundred years costs the memory of one. A file that can be read again (a
// regular file) is read once per year; one that cannot (a pipe) is read once
// for every year shown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marks/Holidays.h"
#include "marks/MarkedSpan.h"
#include "marks/MarksReading.h"
#include "platform/Graphics.h"
#include "yearcal/DayMarks.h"

struct MarksFileChoice {
  std::string path;
  TColor color = clWhite;  // the cells of its days
};

// A calendar read already, as a window holds it: its marks and colour.
struct HeldCalendar {
  std::vector<MarkedSpan> spans;  // in date order
  TColor color = clWhite;
};

// What one export may cost in its marks.
struct SheetMarksLimits {
  // Reading the regular files again for every sheet costs time per page: a
  // range of years takes files of at most this many bytes together.
  std::uint64_t bytesPerYear = 4u << 20;  // 4 MiB
  // The most legend lines over all the years of one export.
  std::size_t legendLines = 100'000;
};

class SheetMarks final {
public:
  SheetMarks() = default;
  // Takes the files for the days of firstYear..lastYear (a sheet that starts
  // after January reaches into the year after its own: count that one in)
  // and loads the sheet of firstYear from January, reading each file as
  // `reading` says. Throws MarksError naming the file (and line) at the
  // first fault, and for files too big to read again for each sheet.
  SheetMarks(const std::vector<MarksFileChoice>& files, std::optional<HolidayRegion> holidays,
             std::int32_t firstYear, std::int32_t lastYear, SheetMarksLimits limits = {},
             MarksReading reading = {});

  // Takes calendars read already for the days of firstYear..lastYear, as
  // a window shows them: no file is read, and each calendar's marks become
  // those of its place in the list.
  static SheetMarks Held(std::vector<HeldCalendar> calendars, std::optional<HolidayRegion> holidays,
                         std::int32_t firstYear, std::int32_t lastYear, SheetMarksLimits limits = {});

  // Makes the sheet of twelve months from `firstMonth` (1..12) of `year` the
  // one the queries below answer for. Throws MarksError as the constructor
  // does, and once the legends loaded so far hold more lines than the limits
  // allow.
  void Load(std::int32_t year, int firstMonth = 1);

  // The days the loaded sheet draws: every file's spans clipped to its
  // months, in the file's colour (an earlier file wins a day two files
  // mark), and the holidays.
  TDayMarks Days() const;
  // The loaded sheet's legend: each span that touches its months,
  // consecutive or overlapping days of one file with the same text joined
  // into one span, and each holiday, in date order (a file's entries before
  // the holidays on the same dates, files in the order given). Texts are cut
  // to ShortText.
  const std::vector<MarkedSpan>& Legend() const { return legend_; }
  // The texts of the spans and holidays on `day` of the loaded sheet, in
  // legend order; none on a day outside its months.
  std::vector<std::string> TextsOn(const CalendarDay& day) const;
  // The cell colour of a legend line's source; none for a holiday.
  std::optional<TColor> ColorOf(std::size_t source) const;

private:
  struct File {
    std::string path;
    TColor color = clWhite;
    bool readEachYear = false;
    std::vector<MarkedSpan> allYears;  // as read, when read once for every year
  };
  std::vector<File> files_;
  std::optional<HolidayRegion> holidays_;
  SheetMarksLimits limits_;
  MarksReading reading_;
  std::int32_t firstYear_ = 0, lastYear_ = 0, year_ = 0;
  int firstMonth_ = 1;
  CalendarDay first_{}, last_{};  // the loaded sheet's first and last day
  bool loaded_ = false;
  std::vector<MarkedSpan> legend_;  // of year_
  std::size_t legendLinesLoaded_ = 0;
};

// A file's spans that touch the days first..last as legend lines: spans in
// date order with the same text whose days follow on or overlap joined into
// one. `spans` must be in date order.
std::vector<MarkedSpan> JoinedSpans(const std::vector<MarkedSpan>& spans, const CalendarDay& first,
                                    const CalendarDay& last);
