#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside
// the target, which replaces the target only once it is complete. On any
// failure the target is left as it was and the temporary file is removed.

#include <QByteArray>
#include <QString>

// Throws std::runtime_error naming the path and the reason.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
