#pragma once
// The pick demo's window: one calendar at (4, 4) with the main window's
// property values and all four events bound, and under it a status line
// naming the last event and its date. Every event is also handed, as one
// line, to the form's reporter. The window fits itself to the calendar,
// whose size each paint sets.
// It hosts the control itself, not the widget library's YearCalendar: its
// lines carry the press point, which the widget's signals do not, and the
// library keeps its own hidden copies of the clock, the name tables and the
// error report, which this program's settings and tests would not reach.

#include <functional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/Label.h"
#include "tools/pick/PickOptions.h"
#include "yearcal/YearCal.h"

class ControlHost;

class TPickForm final : public TForm {
public:
  using Reporter = std::function<void(const std::string& line)>;

  // Throws MarksError when a marks file of the options cannot be read.
  TPickForm(const PickOptions& options, Reporter report);

  TDRYearCal* DRYearCal1 = nullptr;
  ControlHost* DRYearCal1Host = nullptr;
  TLabel* StatusLabel = nullptr;

  // Moves the status line under the calendar and sizes the window to both.
  void FitToCalendar();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The texts of the marks on `date`.
  std::vector<std::string> MarkTexts(TDateTime date) const;
  // Shows the event on the status line and hands its line to the reporter.
  void Announce(const std::string& line, const std::string& status);

  Reporter report_;
  SheetMarks marks_;
};
