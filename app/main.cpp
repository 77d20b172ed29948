// Anoteca: one whole year on one calendar sheet.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/CalendarDesign.h"
#include "app/Unit1.h"
#include "app/WindowScale.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

namespace {

// Without a display Qt would abort with a plugin error; say it plainly. A
// platform named in QT_QPA_PLATFORM counts as a display unless it is one of
// those that talk to a display server (xcb, wayland), which still need one.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  if (!set("QT_QPA_PLATFORM")) return false;
  const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  return !platform.starts_with("xcb") && !platform.starts_with("wayland");
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "anoteca: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 1;
  }
  TApplication application(argc, argv);
  QApplication::setApplicationName("anoteca");  // the window class; the caption stays the form's own
  Application->Initialize();
  Application->SetTitle("Anoteca");
  Application->CreateForm(Form1);
  if (const std::string problem = WindowScaleProblem(*Form1); !problem.empty()) {
    std::fprintf(stderr, "anoteca: %s\n", problem.c_str());
    return 1;
  }
  // Without the calendar's font the sheet may be cut: say once what to install.
  if (const std::string advice = MissingFontAdvice(DesignFont(clBlack).Name); !advice.empty())
    ReportException(std::runtime_error(advice));
  return Application->Run();
}
