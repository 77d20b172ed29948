/*
 * Starts the program with the system environment minus its display variables and waits up to a
 * minute. It returns the exit code with stdout and stderr decoded as UTF-8, or the default Outcome
 * on a timeout.
 */
#include "tests/support/ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

Outcome RunProgram(const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  process.setProcessEnvironment(environment);
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
