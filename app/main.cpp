// Anoteca: one whole year on one calendar sheet.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/Fonts.h"
#include "platform/WindowScale.h"
#include "sheet/CalendarDesign.h"

int main(int, char** argv) {
  if (!CheckDisplay("anoteca")) return 1;
  // The program takes no command line: Qt's own options (-platform,
  // -reverse, -style, ...) are not read either.
  int qtArgc = 1;
  TApplication application(qtArgc, argv);
  QApplication::setApplicationName("anoteca");  // the window class; the caption stays the form's own
  Application->SetTitle("Anoteca");
  Application->CreateForm(Form1);
  if (const std::string problem = WindowScaleProblem(*Form1); !problem.empty()) {
    std::fprintf(stderr, "anoteca: %s\n", problem.c_str());
    return 1;
  }
  // Without the calendar's font the sheet may be cut: say once what to
  // install, on stderr too, since with no font at all the box shows boxes.
  if (const std::string advice = MissingFontAdvice(DesignFont(clBlack).Name); !advice.empty()) {
    std::fprintf(stderr, "anoteca: %s.\n", advice.c_str());
    ReportException(std::runtime_error(advice));
  }
  return Application->Run();
}
