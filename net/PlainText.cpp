/*
 * Control and format characters and Unicode line or paragraph separators become spaces, simplified
 * collapses the runs, and a text still over most is cut to most minus one characters plus an
 * ellipsis.
 */
#include "net/PlainText.h"

QString OneLinePlainText(const QString& text, qsizetype most) {
  QString line;
  line.reserve(std::min(text.size(), most + 1));
  for (const QChar c : text) {
    if (line.size() > most) break;
    const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                         c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    line += control ? QChar(' ') : c;
  }
  line = line.simplified();
  if (line.size() > most) {
    line.truncate(most > 0 ? most - 1 : 0);
    line += QChar(0x2026);
  }
  return line;
}
