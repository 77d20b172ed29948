#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// The stand-in for a missing look-alike. Measuring every installed family
// takes a while and the set does not change while the program runs, so it
// is done once, on first need.
std::optional<QString> g_standIn;

const QString& StandIn() {
  if (!g_standIn)
    g_standIn = FamilyWithDigitCell(QFontDatabase::families(), kDesignFontPx, kDesignDigitWidth, kDesignDigitHeight);
  return *g_standIn;
}

}  // namespace

QString FamilyWithDigitCell(const QStringList& families, int px, int width, int height) {
  for (const QString& family : families) {
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) continue;
    QFont font(family);
    font.setPixelSize(px);
    const QFontMetrics metrics(font);
    if (metrics.inFont(QChar('0')) && metrics.horizontalAdvance(QChar('0')) == width && metrics.height() == height)
      return family;
  }
  return "";
}

QString ResolveFontFamily(const std::string& name) {
  // Every font set on a control comes through here, and asking fontconfig
  // about a family costs a millisecond or so: each name is asked once.
  static std::map<std::string, QString, std::less<>> resolved;
  if (const auto known = resolved.find(name); known != resolved.end()) return known->second;
  const QString requested = QString::fromStdString(name);
  const QString lookAlike = QString::fromLatin1(kFallbackFamily);
  QString family;
  if (QFontDatabase::hasFamily(requested)) family = requested;
  else if (QFontDatabase::hasFamily(lookAlike) || StandIn().isEmpty()) family = lookAlike;
  else family = StandIn();
  return resolved.emplace(name, family).first->second;
}

bool DrawsEveryCharacter(const QFont& font, const QString& text) {
  // Qt draws a letter its font lacks in another installed font that has
  // it, or else as a box: so each letter the font lacks is looked for in
  // every family (a few dozen on a desktop, and only for such letters).
  const QFontMetrics metrics(font);
  QStringList families;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format || metrics.inFontUcs4(c)) continue;
    if (families.isEmpty()) families = QFontDatabase::families();
    const bool somewhere = std::any_of(families.begin(), families.end(), [&](const QString& family) {
      QFont other(family);
      other.setPixelSize(font.pixelSize());
      return QFontMetrics(other).inFontUcs4(c);
    });
    if (!somewhere) return false;
  }
  return true;
}

bool FontOrLookAlikeInstalled(const std::string& name) {
  return QFontDatabase::hasFamily(QString::fromStdString(name)) ||
         QFontDatabase::hasFamily(QString::fromLatin1(kFallbackFamily));
}

std::string MissingFontAdvice(const std::string& name) {
  if (FontOrLookAlikeInstalled(name) || !StandIn().isEmpty()) return "";
  // Appended piece by piece: gcc 12 warns falsely (array-bounds) on a chain
  // of temporaries here when Qt's headers come precompiled.
  std::string advice = "The calendar's font \"";
  advice += kFallbackFamily;
  advice += "\" is not installed, nor any font whose digits measure ";
  advice += std::to_string(kDesignDigitWidth) + " x " + std::to_string(kDesignDigitHeight);
  advice += " pixels, so the calendar may not fit the window: install the package ";
  advice += kFallbackPackage;
  return advice;
}

QFont ToQFont(const TFont& font) {
  QFont result(ResolveFontFamily(font.Name));
  result.setPixelSize(font.Height > 0 ? font.Height : 1);
  result.setBold(font.Style & fsBold);
  result.setItalic(font.Style & fsItalic);
  result.setUnderline(font.Style & fsUnderline);
  result.setStrikeOut(font.Style & fsStrikeOut);
  return result;
}
