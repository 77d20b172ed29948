// anoteca-planner: the user's year in a window, with their calendar files,
// holidays, week numbers and language, printing and export.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "planner/InterfaceLanguage.h"
#include "planner/PlannerWindow.h"
#include "platform/DisplayCheck.h"
#include "platform/HugePageHeap.h"

int main(int argc, char** argv) {
  // A big calendar is parsed into huge pages on the reading thread.
  GrowHeapsInLargeSteps();
  // --help and --version need no display; anything else does.
  bool wantsWindow = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help" || arg == "--version" || arg == "-v") wantsWindow = false;
  }
  if (wantsWindow && !CheckDisplay("anoteca-planner")) return 1;
  if (!wantsWindow) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notices (a missing runtime folder) are not part of the help text.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(message));
    });
  }

  QApplication application(argc, argv);
  QApplication::setOrganizationName("anoteca");
  QApplication::setApplicationName("anoteca-planner");
  QApplication::setApplicationDisplayName("Anoteca Planner");
  QApplication::setApplicationVersion(ANOTECA_VERSION);
  QApplication::setDesktopFileName("anoteca-planner");
  QApplication::setWindowIcon(QIcon(":/anoteca/anoteca-32.png"));

  QStringList files;
  {
    // --help speaks the user's language; the window then installs the
    // language it remembers.
    InterfaceTranslation translation;
    translation.Install(InterfaceLanguageFor(QLocale::system().uiLanguages()));
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Shows a whole year as a calendar sheet with your calendar files (.ics or\n"
        "lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers\n"
        "and the language you choose; prints it or exports it as PNG or PDF.\n"
        "Choices and open files are remembered in ~/.config/anoteca/."));
    parser.addHelpOption();
    parser.addVersionOption();
    //: the command line's arguments, as --help names them
    parser.addPositionalArgument(QCoreApplication::translate("main", "FILE"),
                                 QCoreApplication::translate("main", "calendar files to open"),
                                 QCoreApplication::translate("main", "[FILE...]"));
    parser.process(application);
    files = parser.positionalArguments();
  }

  PlannerWindow window;
  window.OpenFiles(files);
  window.show();
  const int status = QApplication::exec();
  // The window has saved what it remembers as it closed. A reading may
  // still be blocked (a named pipe with no writer, a hung mount): the
  // process ends now rather than wait for it, or tear down beside it.
  std::fflush(nullptr);
  std::_Exit(status);
}
