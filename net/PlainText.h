#pragma once
// Text from outside (a server's words, an address as typed) made fit to sit
// in one line of a message: control characters become spaces, and a long
// text is cut at `most` characters with an ellipsis. Never markup either way:
// whoever shows the message shows it as plain text.

#include <QString>

QString OneLinePlainText(const QString& text, qsizetype most);
