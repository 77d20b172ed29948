#pragma once
// The days a calendar picks out beyond weekends and today: marked days, whose
// cell is filled with the mark's colour, and holidays, whose number is drawn
// as a Sunday's. Kept by date, so one set serves whatever year is drawn.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/Graphics.h"

class TDayMarks final {
public:
  // Marks every day from first to last (inclusive). A day already marked
  // keeps its colour: the first mark given wins.
  void Mark(std::chrono::sys_days first, std::chrono::sys_days last, TColor color);
  void MarkHoliday(std::chrono::sys_days day);

  // The fill of a marked day's cell; none for an unmarked day.
  std::optional<TColor> CellColor(std::chrono::sys_days day) const;
  bool IsHoliday(std::chrono::sys_days day) const;
  bool Empty() const noexcept { return days_.empty(); }

  friend bool operator==(const TDayMarks&, const TDayMarks&) = default;

private:
  struct Day {
    std::optional<TColor> fill;
    bool holiday = false;
    friend bool operator==(const Day&, const Day&) = default;
  };
  std::map<std::int64_t, Day> days_;  // by days since 1970-01-01
};
