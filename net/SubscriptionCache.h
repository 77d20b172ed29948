#pragma once
// The last copy of each subscribed calendar, kept on disk so that the
// program starts at once, and offline, with what it had: the body as the
// server sent it (<folder>/<hash of the address>.ics, a file any calendar
// reader opens) and beside it a small side file (.json) with the address,
// the ETag and Last-Modified that make the next fetch conditional, the time
// of the fetch, and the body's SHA-256. Both are written whole into place.
// The body is written first: a side file that no longer matches its body
// (a write cut short between the two) is ignored, so a stale ETag can never
// keep a new calendar from being fetched.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "net/BoundedFetch.h"

struct CachedCalendar {
  QByteArray body;
  FetchValidators validators;                       // empty when the side file was missing or did not match
  std::chrono::system_clock::time_point fetchedAt;  // else the body file's modification time
};

class SubscriptionCache final {
  Q_DECLARE_TR_FUNCTIONS(SubscriptionCache)

public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Bodies larger than `largestBody` bytes found there are not read.
  explicit SubscriptionCache(QString folder, qint64 largestBody = FetchLimits{}.largestBody);
  // The user's cache folder for this program: <XDG cache home>/<organisation>/<application>/subscriptions.
  static QString DefaultFolder();

  const QString& Folder() const { return folder_; }
  QString BodyPath(const QUrl& address) const;

  // The copy kept for the address, if there is one that can be read.
  std::optional<CachedCalendar> Load(const QUrl& address) const;
  // Keeps a newly fetched body. Returns an empty string, or why the copy
  // could not be kept (plain text).
  QString Store(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                TimePoint fetchedAt) const;
  // The server said the kept `body` is still current: only the side file is
  // written again. Returns as Store does.
  QString Confirm(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                  TimePoint fetchedAt) const;
  // Removes the copy kept for the address.
  void Forget(const QUrl& address) const;

private:
  QString PathOf(const QUrl& address, const char* extension) const;
  QString WriteSideFile(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                        TimePoint fetchedAt) const;
  QString Prepare() const;

  QString folder_;
  qint64 largestBody_;
};
