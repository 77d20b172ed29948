#pragma once
// Work that may block for as long as the file system likes (a named pipe
// with no writer, a hung network mount) runs on a thread of its own, started
// for it and detached: never on Qt's shared thread pool, whose threads the
// raster painting needs, and never joined, so that painting, input and
// quitting never wait for it. Its result is delivered on the receiver's
// thread, and dropped once the receiver is gone.

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// Runs `work` on a detached thread of its own; false when no thread could
// be started. `work` must not throw.
bool StartDetached(std::function<void()> work);

class DetachedWork final {
public:
  // Results go to `receiver`'s thread, as queued calls with it as context.
  explicit DetachedWork(QObject* receiver) : shared_(std::make_shared<Shared>(receiver)) {}
  // Results of work still running are dropped from now on.
  ~DetachedWork() {
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
  }
  DetachedWork(const DetachedWork&) = delete;
  DetachedWork& operator=(const DetachedWork&) = delete;

  // Runs `work` on a new thread and hands what it returns to `done` on the
  // receiver's thread. When no thread can be started, or the work throws,
  // `done` gets `failed` instead, queued the same way.
  template <class Result>
  void Run(std::function<Result()> work, std::function<void(Result)> done, Result failed) {
    auto deliver = [shared = shared_, done = std::move(done)](Result result) {
      auto held = std::make_shared<Result>(std::move(result));
      // The lock keeps the receiver alive while the call is posted: its
      // owner clears it under the same lock before going.
      const std::lock_guard lock(shared->mutex);
      if (shared->receiver == nullptr) return;
      QMetaObject::invokeMethod(
          shared->receiver, [done, held] { done(std::move(*held)); }, Qt::QueuedConnection);
    };
    const bool started = StartDetached([work = std::move(work), deliver, failed]() mutable {
      try {
        deliver(work());
      } catch (...) {
        deliver(std::move(failed));
      }
    });
    if (!started) deliver(std::move(failed));
  }

private:
  struct Shared {
    explicit Shared(QObject* r) : receiver(r) {}
    std::mutex mutex;
    QObject* receiver;
  };
  std::shared_ptr<Shared> shared_;
};
