#include "platform/Fonts.h"

#include <QFontDatabase>

QString ResolveFontFamily(const std::string& name) {
  const QString requested = QString::fromStdString(name);
  return QFontDatabase::hasFamily(requested) ? requested : QString::fromLatin1(kFallbackFamily);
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
