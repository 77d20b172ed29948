// Anoteca: one whole year on one calendar sheet.

#include <cstdio>
#include <cstdlib>

#include "app/Unit1.h"
#include "platform/Application.h"

namespace {

// Without a display Qt would abort with a plugin error; say it plainly.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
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
  return Application->Run();
}
