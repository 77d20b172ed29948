#include "platform/Application.h"

#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/Form.h"
#include "platform/Names.h"

TApplication* Application = nullptr;

namespace {

// A last net: anything a handler throws stops here instead of unwinding
// through Qt.
class GuardedQApplication final : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      ReportException(error);
    } catch (...) {
      ReportException(std::runtime_error("Unexpected error"));
    }
    return false;
  }
};

void FillNamesFromLocale() {
  const QLocale locale = QLocale::system();
  // Qt counts weekdays from Monday = 1; the tables from Sunday = 1.
  for (int i = 1; i <= 7; ++i)
    WeekdayNames[static_cast<std::size_t>(i)] = locale.dayName(i == 1 ? 7 : i - 1, QLocale::ShortFormat).toStdString();
  for (int m = 1; m <= 12; ++m)
    MonthNames[static_cast<std::size_t>(m)] = locale.monthName(m, QLocale::LongFormat).toStdString();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : qt_(std::make_unique<GuardedQApplication>(argc, argv)) {
  Application = this;
  SetErrorSink([this](const std::exception& error) { HandleException(error); });
  FillNamesFromLocale();
}

TApplication::~TApplication() {
  mainForm_.reset();
  SetErrorSink({});
  Application = nullptr;
}

void TApplication::Adopt(TForm* form) {
  if (!mainForm_) mainForm_.reset(form);
}

int TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  return QApplication::exec();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::HandleException(const std::exception& error) {
  if (OnException) {
    OnException(error);
    return;
  }
  // A box opened inside a paint would re-enter painting: open it from the
  // event loop instead.
  const QString title = QString::fromStdString(FTitle);
  const QString text = QString::fromStdString(ErrorBoxText(error));
  QPointer<QWidget> owner = mainForm_.get();
  QTimer::singleShot(0, [owner, title, text] { QMessageBox::critical(owner.data(), title, text); });
}
