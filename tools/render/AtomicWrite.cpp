#include "tools/render/AtomicWrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const auto fail = [&](const QString& reason) {
    throw std::runtime_error(("cannot write " + path + ": " + reason).toStdString());
  };
  if (QFileInfo(path).isDir()) fail("it is a directory");
  // QSaveFile writes "<path>.XXXXXX" beside the target and renames it over
  // the target on commit; without commit the temporary file is removed.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    fail(reason);
  }
  if (!file.commit()) fail(file.errorString());
}
