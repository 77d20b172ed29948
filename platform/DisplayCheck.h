#pragma once
// Whether Qt can open a display, found out before Qt is asked to: when no
// window-system platform can start, Qt aborts the process with several lines
// of its own. A program that opens a window asks here first, so that the
// user reads one line saying what is missing.

#include <string>

// Prints "<program>: <problem>" on stderr and returns false when there is a
// problem. When a platform later in Qt's order is the first that works, Qt
// is told to use it straight away, so it prints nothing about the others.
// Otherwise it also sees to it that a display lost before Qt
// connects ends the program with the same one line and status 1, not
// Qt's fatal message and an abort.
bool CheckDisplay(const char* program);
