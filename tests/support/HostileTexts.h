#pragma once
// Text from outside the program that a Qt widget would take for markup, or
// for a menu's mnemonic, were it not shown as plain text. The first asks a
// rich-text label to read /dev/zero until memory runs out.

#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <array>

struct HostileText {
  const char* name;  // for the test's trace
  QString text;
};

inline const std::array<HostileText, 6> kHostileTexts{{
    {"an image of /dev/zero", R"(<img src="/dev/zero">)"},
    {"a red heading", "<h1><font color=red>X</font></h1>"},
    {"an entity", "&amp;"},
    {"an ampersand", "a & b"},
    {"a mnemonic", "R&D"},
    {"lines", "one\ntwo"},
}};

// What a label shows, as text: its markup rendered where it takes the text
// for rich text.
inline QString ShownText(const QLabel& label) {
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (!rich) return label.text();
  QTextDocument document;
  document.setHtml(label.text());
  // A <br> ends a line, not a paragraph; a tooltip's spaces are non-breaking.
  return document.toPlainText().replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
}

// What a menu shows for an action's text: "&&" is one "&", and a lone "&"
// marks the next letter and is not shown.
inline QString ShownMenuText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && ++i == text.size()) break;
    shown += text[i];
  }
  return shown;
}
