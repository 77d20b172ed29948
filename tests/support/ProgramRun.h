#pragma once
// Runs one of our programs as a user would from a shell with no display: no
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM in its environment.

#include <QString>
#include <QStringList>

struct Outcome {
  int exitCode = -1;  // also when it crashed or did not end within a minute
  QString out, err;
};

Outcome RunProgram(const QString& program, const QStringList& args);
