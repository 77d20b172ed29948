// anoteca-render: draws the year calendar into a PNG or PDF file, with no
// display needed. See RenderCommandLine() for the options.

#include <QGuiApplication>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/Fonts.h"
#include "sheet/CalendarDesign.h"
#include "sheet/SheetContent.h"
#include "sheet/SheetSetUp.h"
#include "tools/common/ToolError.h"
#include "tools/render/CleanUpOnSignals.h"
#include "export/AtomicWrite.h"
#include "tools/render/RenderOptions.h"
#include "export/SheetExport.h"

namespace {

constexpr int kExitFailed = 1;  // the sheet could not be drawn or written

int Fail(int status, const std::string& message) {
  PrintToolError("anoteca-render", message);
  return status;
}

// Qt's own notices (a missing runtime directory and the like) are not this
// program's output: stderr carries one line, and only when something failed.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  ExportOptions options;
  CommandLine cli = RenderCommandLine();
  if (const auto status = cli.Parse(argc, argv, [&] { options = ReadRenderOptions(cli); })) return *status;

  // The output is checked before the sheet is drawn, which can take seconds.
  RemoveTemporaryFileOnEndingSignals();
  std::optional<OutputFile> output;
  try {
    output.emplace(options.output, "anoteca-render");
  } catch (const std::exception& error) {
    return Fail(kExitFailed, error.what());
  }

  // Drawing needs no screen, and a platform named for the desktop (xcb with
  // no X server, or an empty name) would abort: always Qt's offscreen one.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  qInstallMessageHandler(QuietQtMessages);
  // Before Qt starts: see EarlyMarks.
  EarlyMarks marks = ReadMarksEarly(options);
  // Qt sees no arguments: they are all this program's, already read.
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);

  if (options.fontGiven && !QFontDatabase::hasFamily(QString::fromStdString(options.fontFamily)))
    return cli.Fail("--font: no installed font family is called '" + options.fontFamily + "'");
  // A sheet in some other font could be cut or overlap: no silent substitute.
  if (!options.fontGiven && !FontOrLookAlikeInstalled(options.fontFamily))
    return Fail(kExitFailed, std::string("the calendar's font \"") + kFallbackFamily +
                                 "\" is not installed: install the package " + kFallbackPackage +
                                 ", or name an installed font with --font");
  // Names in a script no installed font has would come out as boxes.
  UseContentNames(options.content);
  TFont font = DesignFont(clBlack);
  font.Name = options.fontFamily;
  font.Height = options.fontPx;
  if (const std::string advice = MissingLettersAdvice(options.content, font); !advice.empty())
    return Fail(kExitFailed, advice);
  try {
    output->Write(RenderFile(options, marks));
  } catch (const std::exception& error) {
    return Fail(kExitFailed, error.what());
  }
  return 0;
}
