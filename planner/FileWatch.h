#pragma once
// Tells when watched files, or the folders they are in, change. The
// watching runs on a thread of its own: adding a path looks the file up,
// and a hung network mount can hold that look-up for minutes. Changes
// arrive as signals on the thread the watch was made on.

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QThread;

class FileWatch final : public QObject {
  Q_OBJECT
public:
  explicit FileWatch(QObject* parent = nullptr);
  // Its thread is given a moment to end, and is left behind if a look-up
  // still holds it.
  ~FileWatch() override;

  // Watches a file and its folder. An editor that saves by renaming a new
  // file over the old one takes the watched file away: watching it again
  // after a change picks the new one up.
  void Watch(const QString& file);
  // Stops watching a file (its folder stays watched while others use it).
  void Forget(const QString& file);

signals:
  void FileChanged(const QString& file);
  void FolderChanged(const QString& folder);

private:
  QThread* thread_;
  QFileSystemWatcher* watcher_;  // lives on thread_
};
