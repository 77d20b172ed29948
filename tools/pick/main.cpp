// anoteca-pick: shows one calendar with all four events bound and prints
// every event on stdout, one line each, as it happens.

#include <cstdio>
#include <memory>
#include <string>

#include "marks/MarksError.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/Fonts.h"
#include "platform/WindowScale.h"
#include "sheet/CalendarDesign.h"
#include "sheet/SheetContent.h"
#include "tools/common/ToolError.h"
#include "tools/pick/PickForm.h"

int main(int argc, char** argv) {
  PickOptions options;
  CommandLine cli = PickCommandLine();
  if (const auto status = cli.Parse(argc, argv, [&] { options = ReadPickOptions(cli); })) return *status;
  if (!CheckDisplay("anoteca-pick")) return 1;

  // Only the options above are read; Qt's own (-platform, -reverse, ...) are not.
  int qtArgc = 1;
  TApplication application(qtArgc, argv);
  QApplication::setApplicationName("anoteca-pick");
  Application->SetTitle("anoteca-pick");
  // A script reads the lines as they come: flush each one at once.
  std::unique_ptr<TPickForm> form;
  try {
    form = std::make_unique<TPickForm>(options, [](const std::string& line) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
  } catch (const MarksError& error) {
    PrintToolError("anoteca-pick", error.what());
    return 1;
  }
  // As the main window: a scale factor its picture cannot hold ends it here,
  // before the calendar is painted at it, and again once the calendar has
  // given itself its size.
  const auto refusedScale = [&form] {
    const std::string problem = WindowScaleProblem(*form);
    if (!problem.empty()) std::fprintf(stderr, "anoteca-pick: %s\n", problem.c_str());
    return !problem.empty();
  };
  if (refusedScale()) return 1;
  form->PaintToSize();
  if (refusedScale()) return 1;
  // A missing font is said once; the window opens all the same.
  if (const std::string advice = MissingFontAdvice(DesignFont(clBlack).Name); !advice.empty())
    std::fprintf(stderr, "anoteca-pick: %s.\n", advice.c_str());
  else if (const std::string letters = MissingLettersAdvice(options.content, DesignFont(clBlack)); !letters.empty())
    std::fprintf(stderr, "anoteca-pick: %s.\n", letters.c_str());
  form->Show();
  return QApplication::exec();
}
