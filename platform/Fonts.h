#pragma once
// Turns the platform's TFont into a QFont. A family that is not installed
// (the classic "MS Sans Serif" on Linux) is resolved explicitly to a
// look-alike with the same digit cell, instead of whatever fontconfig would
// substitute: "DejaVu Sans Condensed", whose "0" measures 6 x 13 at 11 px.
// Where that is missing too (a build from source, a broken install), an
// installed family whose "0" has that same cell stands in, so the sheet
// keeps its designed size; a cell merely smaller would pick script and
// symbol fonts.

#include <QFont>
#include <QString>
#include <QStringList>
#include <string>

#include "platform/Graphics.h"

inline constexpr const char* kFallbackFamily = "DejaVu Sans Condensed";
inline constexpr const char* kFallbackPackage = "fonts-dejavu-extra";
// The design's font size and the digit cell the window is laid out for.
inline constexpr int kDesignFontPx = 11;
inline constexpr int kDesignDigitWidth = 6;    // px
inline constexpr int kDesignDigitHeight = 13;  // px

// The installed family to use for a requested name.
QString ResolveFontFamily(const std::string& name);

QFont ToQFont(const TFont& font);

// The first of `families` whose "0" at `px` measures width x height, or ""
// when none does. Families without Latin letters are passed over.
QString FamilyWithDigitCell(const QStringList& families, int px, int width, int height);

// Whether `name` or its look-alike is installed.
bool FontOrLookAlikeInstalled(const std::string& name);

// Whether `text` in `font` has a glyph for every character, with the
// fonts the system would take for letters `font` lacks: false when some
// would be drawn as a box.
bool DrawsEveryCharacter(const QFont& font, const QString& text);

// Empty when the window's design font, its look-alike or a family that fits
// the design's digit cell is installed; otherwise one sentence saying which
// font is missing and which package brings it.
std::string MissingFontAdvice(const std::string& name);
