#pragma once
// The window's picture is its size times the screen's scale factor, which
// the environment can set to anything (QT_SCALE_FACTOR=100, 0, nan). A factor
// that is not a positive number, or one that makes the picture larger than
// an export may be, is refused before the window is shown: a huge one would
// have Qt ask for gigabytes, a zero or NaN one never shows a window at all.

#include <string>

class QWidget;

// Empty when the window can be shown at its screen's scale factor;
// otherwise the reason, in one line.
std::string WindowScaleProblem(const QWidget& window);
