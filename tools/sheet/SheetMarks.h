#pragma once
// What the sheet marks: the dates of the user's marks files, each file with
// its cell colour, and a country's public holidays. The files are read once
// for every year shown; each sheet then takes its own year's days and legend.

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

class SheetMarks final {
public:
  SheetMarks() = default;
  // Reads every file for firstYear..lastYear as `reading` says. Throws
  // MarksError naming the file (and line) of a fault.
  SheetMarks(const std::vector<MarksFileChoice>& files, std::optional<HolidayRegion> holidays,
             std::int32_t firstYear, std::int32_t lastYear, const MarksReading& reading = {});

  // The days a sheet of `year` draws, its twelve months starting at
  // `firstMonth` (1..12) of that year: every file's spans clipped to those
  // months, in the file's colour (an earlier file wins a day two files
  // mark), and the holidays.
  TDayMarks DaysOf(std::int32_t year, int firstMonth = 1) const;
  // The legend of that sheet: each span that touches its months, as written,
  // and each holiday in them, in date order (a file's entries before the
  // holidays on the same dates, files in the order given).
  std::vector<MarkedSpan> LegendOf(std::int32_t year, int firstMonth = 1) const;
  // The texts of the spans and holidays on `day`, in legend order.
  std::vector<std::string> TextsOn(const CalendarDay& day) const;
  // The cell colour of a legend line's source; none for a holiday.
  std::optional<TColor> ColorOf(std::size_t source) const;

private:
  std::vector<std::vector<MarkedSpan>> files_;  // each in date order
  std::vector<TColor> colors_;                  // one per file
  std::optional<HolidayRegion> holidays_;
};
