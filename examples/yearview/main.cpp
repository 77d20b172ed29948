// yearview: one year in a window; a click shows the day in the status line.
// With a file name it writes the calendar's picture there instead and ends.
//
//   yearview [YEAR] [PICTURE.png]

#include <Anoteca/YearCalendar.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* calendar = new Anoteca::YearCalendar;
  auto* status = new QLabel("Click a day.");
  status->setTextFormat(Qt::PlainText);  // the marks' texts are the user's, never markup
  layout->addWidget(calendar);
  layout->addWidget(status);
  if (args.size() > 1) calendar->setYear(args[1].toInt());

  QObject::connect(calendar, &Anoteca::YearCalendar::clicked, status, [status, calendar](const QDate& date) {
    const QStringList texts = calendar->textsOn(date);
    status->setText(QLocale().toString(date, QLocale::LongFormat) + (texts.isEmpty() ? "" : ": " + texts.join(", ")));
  });
  QObject::connect(calendar, &Anoteca::YearCalendar::drawError, status, &QLabel::setText);

  if (args.size() > 2) {
    // The sheet at its natural size, as anoteca-render draws it, out of the
    // layout that would grow it with the window.
    layout->removeWidget(calendar);
    calendar->setParent(nullptr);
    calendar->resize(calendar->sizeHint());
    const bool saved = calendar->grab().save(args[2]);
    delete calendar;
    return saved ? 0 : 1;
  }
  window.show();
  return app.exec();
}
