/*
 * Builds the pick window. The constructor replaces the error sink, hosts a TDRYearCal in a
 * ControlHost, sets it up from PickOptions, loads the marks for its year, binds four events to
 * Announce and watches the host through eventFilter. Announce sets the status line, refits the
 * window and hands the line to the reporter. Errors raised while a button is held on the calendar
 * wait in heldErrors_ until the release. The shared alive_ flag lets the sink outlive the form and
 * then pass errors straight to the previous sink.
 */
#include "tools/pick/PickForm.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <stdexcept>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/ControlHost.h"
#include "sheet/CalendarDesign.h"
#include "sheet/SheetSetUp.h"
#include "yearcal/EventLine.h"
#include "yearcal/SheetYears.h"

namespace {

constexpr int kMargin = 4;  // px around the calendar and the status line

// Today's year, used when neither --year nor --from is given.
std::int32_t CurrentYear() {
  std::uint16_t year, month, day;
  DecodeDate(Date(), year, month, day);
  return year;
}

}  // namespace

TPickForm::TPickForm(const PickOptions& options, Reporter report) : report_(std::move(report)) {
  // sink_ exists before SetErrorSink so the new sink can capture it; it then holds the sink that
  // was replaced. The lambda holds copies of both shared pointers, so it still works after the
  // form is gone.
  sink_ = std::make_shared<ErrorSink>();
  *sink_ = SetErrorSink([this, alive = alive_, sink = sink_](const std::exception& error) {
    if (*alive) HoldOrReport(error);
    else HandOn(*sink, error);
  });
  SetBorderStyle(bsToolWindow);
  SetColor(clBtnFace);
  SetFont(DesignFont(clWindowText));
  SetPosition(poDesktopCenter);
  SetCaption("anoteca-pick");

  // The main window's calendar, in the layout and with the content asked for.
  auto calendar = std::make_unique<TDRYearCal>();
  DRYearCal1 = calendar.get();
  DRYearCal1Host = new ControlHost(this, std::move(calendar));
  // The calendar keeps these bounds only until a paint sizes it; eventFilter follows that change.
  DRYearCal1->SetBounds(kMargin, kMargin, 596, 336);
  SheetLayout layout;
  layout.columns = options.columns;
  layout.startDay = options.startingDay;
  layout.firstMonth = options.firstMonth;
  SetUpSheet(*DRYearCal1, options.content, layout);
  // The marks are loaded for the year the calendar holds after SetYear, not for the raw option
  // value.
  DRYearCal1->SetYear(options.year.value_or(CurrentYear()));
  const std::int32_t year = DRYearCal1->Year();
  // Marks are loaded through LastYearOfSheet's year, so a sheet that does not start in January,
  // such as 2026-09, can cover dates of the following year as well.
  marks_ = LoadSheetMarks(options.content, year, LastYearOfSheet(year, options.firstMonth));
  marks_.Load(year, options.firstMonth);
  DRYearCal1->SetDayMarks(marks_.Days());

  // The reporter's line carries the button and the press point; the status line shows only the
  // event and its date.
  DRYearCal1->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y, TDateTime date) {
    Announce(MouseEventLine("OnMouseDown", button, x, y, date), NotifyEventLine("OnMouseDown", date));
  };
  DRYearCal1->OnClick = [this](TObject*, TDateTime date) {
    const std::string line = WithMarkTexts(NotifyEventLine("OnClick", date), MarkTexts(date));
    Announce(line, line);
  };
  DRYearCal1->OnDblClick = [this](TObject*, TDateTime date) {
    Announce(NotifyEventLine("OnDblClick", date), NotifyEventLine("OnDblClick", date));
  };
  DRYearCal1->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int x, int y, TDateTime date) {
    Announce(MouseEventLine("OnMouseUp", button, x, y, date), NotifyEventLine("OnMouseUp", date));
  };

  StatusLabel = new TLabel(this);
  StatusLabel->SetCaption("No event yet: press a day");

  // Installed once the host exists. From here on, resizes and moves of the host refit the window,
  // and its presses and releases control when errors are held.
  DRYearCal1Host->installEventFilter(this);  // follows the calendar's size from now on
  FitToCalendar();
}

void TPickForm::PaintToSize() {
  DRYearCal1Host->PaintIfPending();
  FitToCalendar();
}

std::vector<std::string> TPickForm::MarkTexts(TDateTime date) const {
  const std::optional<CalendarDay> day = DayOf(date);
  return day ? marks_.TextsOn(*day) : std::vector<std::string>{};
}

void TPickForm::FitToCalendar() {
  const int calendarRight = DRYearCal1->Left() + DRYearCal1->Width();
  const int statusTop = DRYearCal1->Top() + DRYearCal1->Height() + kMargin;
  // QRect::right() is left + width - 1, hence the + 1. With the calendar at 4 and 596 wide,
  // calendarRight is 600; a label ending at 299 still gives a width of 604.
  StatusLabel->SetBounds(kMargin, statusTop, 0, 0);
  const int width = std::max(calendarRight, StatusLabel->geometry().right() + 1) + kMargin;
  const int height = StatusLabel->geometry().bottom() + 1 + kMargin;
  // The window is resized only when its size differs, so an unchanged layout does not resize it
  // again.
  if (size() != QSize(width, height)) SetClientSize(width, height);
}

TPickForm::~TPickForm() {
  *alive_ = false;
  for (const std::string& message : heldErrors_) HandOn(*sink_, std::runtime_error(message));
}

void TPickForm::HandOn(const ErrorSink& sink, const std::exception& error) {
  // With no previous sink, the error's box text is printed to stderr instead.
  if (sink) sink(error);
  else std::fprintf(stderr, "%s\n", ErrorBoxText(error).c_str());
}

void TPickForm::HoldOrReport(const std::exception& error) {
  if (buttonHeld_) heldErrors_.emplace_back(error.what());
  else HandOn(*sink_, error);
}

void TPickForm::ReportHeld() {
  std::vector<std::string> held;
  // The list is emptied before the loop, so the vector being walked never changes while it is
  // walked.
  held.swap(heldErrors_);
  for (const std::string& message : held) HoldOrReport(std::runtime_error(message));
}

bool TPickForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DRYearCal1Host && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
    FitToCalendar();
  // Seen before the calendar handles the event: the press's errors are held,
  // and those held are reported once the release has been handled.
  if (watched == DRYearCal1Host) {
    // A double click arrives in place of its second press, so it holds errors as well.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      buttonHeld_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
      QTimer::singleShot(0, this, [this] {
        buttonHeld_ = false;
        ReportHeld();
      });
    }
  }
  return TForm::eventFilter(watched, event);
}

void TPickForm::Announce(const std::string& line, const std::string& status) {
  // The new caption can change the label's width, hence the refit.
  StatusLabel->SetCaption(status);
  FitToCalendar();
  if (report_) report_(line);
}
