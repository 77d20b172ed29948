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
#include <memory>
#include <string>
#include <vector>

#include "platform/ErrorReport.h"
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
  ~TPickForm() override;
  TPickForm(const TPickForm&) = delete;
  TPickForm& operator=(const TPickForm&) = delete;

  TDRYearCal* DRYearCal1 = nullptr;
  ControlHost* DRYearCal1Host = nullptr;
  TLabel* StatusLabel = nullptr;

  // Moves the status line under the calendar and sizes the window to both.
  void FitToCalendar();
  // Paints the calendar once, so that it measures its font and gives itself
  // its size, and fits the window to it: shown after this, the window opens
  // at its final size. Until then it has the calendar's stored size, which
  // is what a check of the screen's scale factor can look at before a
  // picture at that factor is made.
  void PaintToSize();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The texts of the marks on `date`.
  std::vector<std::string> MarkTexts(TDateTime date) const;
  // Shows the event on the status line and hands its line to the reporter.
  void Announce(const std::string& line, const std::string& status);

  // Errors raised while a mouse button is held on the calendar wait for its
  // release: an error box opened at the press would take the release, and
  // OnClick and OnMouseUp would never come. Then they go to the sink the
  // form found, the application's error box. The form's sink stays in
  // place after the form: it then hands everything straight on.
  void HoldOrReport(const std::exception& error);
  void ReportHeld();
  static void HandOn(const ErrorSink& sink, const std::exception& error);

  Reporter report_;
  SheetMarks marks_;
  std::shared_ptr<ErrorSink> sink_;  // the one this form's replaced
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool buttonHeld_ = false;
  std::vector<std::string> heldErrors_;
};
