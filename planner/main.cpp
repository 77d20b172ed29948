// anoteca-planner: the user's year in a window, with their calendar files,
// holidays, week numbers and language, printing and export.

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QIcon>
#include <QSettings>
#include <cstdio>
#include <string_view>

#include "planner/OpenCalendars.h"
#include "planner/PlannerSettings.h"
#include "planner/PlannerWindow.h"
#include "platform/DisplayCheck.h"
#include "platform/HugePageHeap.h"
#include "yearcal/SheetYears.h"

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

  if (wantsWindow) {
    // The calendars the window will show, remembered and named, are read
    // while Qt starts, for the years it will show: a big file's marks come
    // sooner, and the window takes those readings over.
    QSettings settings("anoteca", "anoteca-planner");
    const PlannerChoices remembered = LoadChoices(settings);
    QStringList files = remembered.files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
      const QString arg = QString::fromLocal8Bit(argv[i]);
      if (options && arg == "--") options = false;
      else if (!options || !arg.startsWith('-')) files.append(arg);
    }
    const int year = QDate::currentDate().year();
    ReadAhead(files, year, LastYearOfSheet(year, remembered.firstMonth));
  }

  QApplication application(argc, argv);
  QApplication::setOrganizationName("anoteca");
  QApplication::setApplicationName("anoteca-planner");
  QApplication::setApplicationDisplayName("Anoteca Planner");
  QApplication::setApplicationVersion(ANOTECA_VERSION);
  QApplication::setDesktopFileName("anoteca-planner");
  QApplication::setWindowIcon(QIcon(":/anoteca/anoteca-32.png"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Shows a whole year as a calendar sheet with your calendar files (.ics or\n"
      "lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers\n"
      "and the language you choose; prints it or exports it as PNG or PDF.\n"
      "Choices and open files are remembered in ~/.config/anoteca/.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FILE", "calendar files to open", "[FILE...]");
  parser.process(application);

  PlannerWindow window;
  window.OpenFiles(parser.positionalArguments());
  DropReadingsAhead();
  window.show();
  return QApplication::exec();
}
