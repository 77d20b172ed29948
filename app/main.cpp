// Anoteca: one whole year on one calendar sheet.

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"

int main(int, char** argv) {
  if (!CheckDisplay("anoteca")) return 1;
  // The program takes no command line: Qt's own options (-platform,
  // -reverse, -style, ...) are not read either.
  int qtArgc = 1;
  TApplication application(qtArgc, argv);
  QApplication::setApplicationName("anoteca");  // the window class; the caption stays the form's own
  Application->Initialize();
  Application->SetTitle("Anoteca");
  Application->CreateForm(Form1);
  return Application->Run();
}
