#include "planner/FileWatch.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QThread>

namespace {

// How long the watch's thread may take to end before it is left behind: it
// ends in well under a millisecond unless the file system holds it.
constexpr int kEndWaitMs = 200;

}  // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent), thread_(new QThread), watcher_(new QFileSystemWatcher) {
  thread_->setObjectName("file watch");
  watcher_->moveToThread(thread_);
  // The watcher goes with its thread, on that thread.
  connect(thread_, &QThread::finished, watcher_, &QObject::deleteLater, Qt::DirectConnection);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::FileChanged);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::FolderChanged);
  thread_->start();
}

FileWatch::~FileWatch() {
  disconnect(watcher_, nullptr, this, nullptr);
  thread_->quit();
  if (thread_->wait(QDeadlineTimer(kEndWaitMs))) {
    delete thread_;
    return;
  }
  // Held by a look-up: it ends, and goes, whenever that returns.
  connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

void FileWatch::Watch(const QString& file) {
  QFileSystemWatcher* watcher = watcher_;
  QMetaObject::invokeMethod(
      watcher,
      [watcher, file] {
        const QFileInfo info(file);
        if (info.exists() && !watcher->files().contains(file)) watcher->addPath(file);
        if (!watcher->directories().contains(info.absolutePath())) watcher->addPath(info.absolutePath());
      },
      Qt::QueuedConnection);
}

void FileWatch::Forget(const QString& file) {
  QFileSystemWatcher* watcher = watcher_;
  QMetaObject::invokeMethod(
      watcher, [watcher, file] { watcher->removePath(file); }, Qt::QueuedConnection);
}
