/*
 * Runs each control hook under Guarded, which passes any exception to onError, and gives the
 * control this object's own name and month-length tables.
 */
#include "widget/HostedYearCal.h"

#include <stdexcept>

HostedYearCal::HostedYearCal() {
  SetTables({{&weekdayNames_, &monthNames_}, &monthDays_});
}

template <typename F>
void HostedYearCal::Guarded(F&& f, bool repeatsFailure) noexcept {
  try {
    f();
  } catch (const std::exception& error) {
    if (onError) onError(error, repeatsFailure);
  } catch (...) {
    if (onError) onError(std::runtime_error("Unexpected error"), repeatsFailure);
  }
}

void HostedYearCal::Paint() {
  const bool repeats = paintFailed_;
  // Set before drawing and cleared only after the paint finishes, so a throw leaves it true for
  // the next paint's repeats flag.
  paintFailed_ = true;
  Guarded(
      [this] {
        TDRYearCal::Paint();
        paintFailed_ = false;
      },
      repeats);
}

void HostedYearCal::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Guarded([&] { TDRYearCal::MouseDown(Button, Shift, X, Y); }, false);
}

void HostedYearCal::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Guarded([&] { TDRYearCal::MouseUp(Button, Shift, X, Y); }, false);
}

std::optional<TDateTime> HostedYearCal::DateAt(int x, int y) {
  const TDateTime kept = SelectedDate;
  std::optional<TDateTime> picked;
  try {
    if (DateAtPoint(x, y)) picked = SelectedDate;
  } catch (const std::exception&) {
    // A year that cannot be drawn has no days to point at.
  }
  // DateAtPoint moves the selection to the picked day, so the old one is put back, also after a
  // caught error.
  SelectedDate = kept;
  return picked;
}
