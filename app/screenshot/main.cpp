// anoteca-screenshot: the main window as the program builds it, drawn
// off-screen with today pinned, saved as a PNG. The README's picture comes
// from here (tools/screenshot.sh), so it shows the program itself and changes
// only when the program's look does.
//
//   anoteca-screenshot OUTPUT.png [YYYY-MM-DD]   (today defaults to 2026-03-18)

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Dates.h"

namespace {

// The day as a date, or false when the text is not a real day YYYY-MM-DD.
bool ParseDay(const std::string& text, TDateTime& day) {
  const std::optional<CalendarDay> read = ReadIsoDate(text);
  if (read) day = DateOf(*read);
  return read.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: anoteca-screenshot OUTPUT.png [YYYY-MM-DD]\n");
    return 2;
  }
  TDateTime today = 0;
  if (!ParseDay(argc == 3 ? argv[2] : "2026-03-18", today)) {
    std::fprintf(stderr, "anoteca-screenshot: not a day: %s\n", argv[2]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);

  // Drawn off-screen: no display needed, and no window appears.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  SetClock([today] { return today; });
  TApplication application(argc, argv);
  Application->SetTitle("Anoteca");
  Application->CreateForm(Form1);
  Form1->show();
  QCoreApplication::processEvents();

  if (!Form1->grab().save(output, "PNG")) {
    std::fprintf(stderr, "anoteca-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
