#pragma once
// The calendar control as the widget library hosts it. A library may not
// hand errors to the program's error box, so every hook the host calls
// catches here and passes the error to onError; what the control drew
// before the error stays drawn. The calendar draws from name and
// month-length tables of its own, so calendars in different languages and
// years share one process with each other and with the program's own.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "yearcal/YearCal.h"

class HostedYearCal final : public TDRYearCal {
public:
  HostedYearCal();
  HostedYearCal(const HostedYearCal&) = delete;
  HostedYearCal& operator=(const HostedYearCal&) = delete;

  // Called with each error a paint or a mouse hook raises; repeatsFailure
  // says a paint failed after a paint that failed too.
  std::function<void(const std::exception&, bool repeatsFailure)> onError;

  // The day a press at (x, y) picks, leaving SelectedDate as it was; none
  // before the first paint or while the year cannot be drawn.
  std::optional<TDateTime> DateAt(int x, int y);
  // Whether the last paint ended in an error.
  bool PaintFailed() const noexcept { return paintFailed_; }

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  template <typename F>
  void Guarded(F&& f, bool repeatsFailure) noexcept;

  bool paintFailed_ = false;
  // The tables this calendar reads, indexed as the process-wide ones.
  std::array<std::string, 8> weekdayNames_;
  std::array<std::string, 13> monthNames_;
  std::array<std::uint8_t, 13> monthDays_ = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
};
