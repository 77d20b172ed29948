#pragma once
// Turns the platform's TFont into a QFont. A family that is not installed
// (the classic "MS Sans Serif" on Linux) is resolved explicitly to a
// look-alike with the same digit cell, instead of whatever fontconfig would
// substitute: "DejaVu Sans Condensed", whose "0" measures 6 x 13 at 11 px.

#include <QFont>
#include <QString>

#include "platform/Graphics.h"

inline constexpr const char* kFallbackFamily = "DejaVu Sans Condensed";

// The installed family to use for a requested name.
QString ResolveFontFamily(const std::string& name);

QFont ToQFont(const TFont& font);
