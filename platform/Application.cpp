#include "platform/Application.h"

#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>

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


void TApplication::HandleException(const std::exception& error) {
  if (OnException) {
    OnException(error);
    return;
  }
  const QString text = QString::fromStdString(ErrorBoxText(error));
  if (!errorLines_.isEmpty()) {
    FoldIntoErrorBox(text);
    return;
  }
  errorLines_.append(text);
  // A box opened inside a paint would re-enter painting: open it from the
  // event loop instead.
  QTimer::singleShot(0, qt_.get(), [this] { ShowErrorBox(); });
}

void TApplication::FoldIntoErrorBox(const QString& text) {
  if (errorLines_.contains(text)) return;
  if (errorLines_.size() >= kMostErrorBoxLines) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return;
  }
  errorLines_.append(text);
  if (errorBox_) errorBox_->setText(errorLines_.join(u'\n'));
}

void TApplication::ShowErrorBox() {
  // As QMessageBox::critical builds it, so the box looks the same.
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(FTitle), errorLines_.join(u'\n'),
                  QMessageBox::NoButton, mainForm_.get());
  // Errors quote file names, paths and calendar text: never markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(box.addButton(QMessageBox::Ok));
  errorBox_ = &box;
  box.exec();
  errorBox_ = nullptr;
  errorLines_.clear();
}
