#pragma once
// One calendar the user subscribed to by its web address. It starts from the
// copy kept on disk, if there is one, so that the calendar is there at once
// and offline; then it fetches in the background when the calendar is due
// (RefreshSchedule) or when asked, keeps every good copy, and says what it
// holds (Changed) and how it stands (StateChanged): when the copy was
// fetched, the last failure. A failure never takes the copy away.
// Whoever shows the calendar reads the text as it reads calendar files.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "net/BoundedFetch.h"
#include "net/CertificateTrust.h"
#include "net/RefreshSchedule.h"
#include "net/SubscriptionAddress.h"
#include "net/SubscriptionCache.h"

struct SubscriptionState {
  using TimePoint = std::chrono::system_clock::time_point;

  std::optional<TimePoint> fetchedAt;  // of the copy held, or when the server last said it was current
  bool fetching = false;
  QString lastError;  // of the last attempt, empty when it succeeded; plain text
  // The certificate the last attempt refused, for the user to accept.
  QString refusedHost;
  QByteArray refusedSha256;
  TimePoint nextRefresh;
};

class Subscription final : public QObject {
  Q_OBJECT

public:
  using Clock = std::chrono::system_clock;

  struct Options {
    FetchLimits limits;
    RefreshRules rules;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    // The longest the wall clock goes unread while waiting: after a
    // suspend, or when the clock is set, a due calendar is fetched within
    // this time.
    std::chrono::milliseconds clockCheck{std::chrono::minutes{1}};
  };

  // `address` must be valid.
  Subscription(SubscriptionAddress address, SubscriptionCache cache, Options options, QObject* parent = nullptr);
  ~Subscription() override;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Takes the kept copy, if any (Changed comes before Start returns), then
  // fetches whenever the calendar is due, starting now if it is already.
  void Start();
  // Fetches now, unless a fetch is running.
  void RefreshNow();
  // The certificates the user accepted, per server; used from the next fetch.
  void SetTrustedCertificates(CertificateTrust trust);

  const SubscriptionAddress& Address() const { return address_; }
  // The calendar held: empty until a copy is.
  const QByteArray& Body() const { return body_; }
  // The kept copy on disk (it may not exist yet).
  QString BodyPath() const { return cache_.BodyPath(address_.Url()); }
  const SubscriptionState& State() const { return state_; }
  // How old the copy held is, if one is.
  std::optional<std::chrono::seconds> Age() const;

signals:
  // A new calendar text: from the kept copy, or fetched and different.
  void Changed(const QByteArray& body);
  void StateChanged();

private:
  void Fetch();
  void OnFetched(const FetchResult& result);
  void Accept(const FetchResult& result, Clock::time_point now);
  QString NotKept(const QString& problem) const;
  void Reschedule();
  void OnTimer();

  SubscriptionAddress address_;
  SubscriptionCache cache_;
  Options options_;
  CertificateTrust trust_;
  RefreshSchedule schedule_;
  QByteArray body_;
  FetchValidators validators_;
  std::optional<std::chrono::seconds> published_;  // what the body held asks for
  SubscriptionState state_;
  QNetworkAccessManager network_;
  BoundedFetch* fetch_ = nullptr;  // the fetch running, deleted later when it ends
  QTimer timer_;
  bool started_ = false;
};
