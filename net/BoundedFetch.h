#pragma once
// One GET of a calendar, bounded in every way a server could steer: a total
// deadline (a server that drips a byte a second never trips an inactivity
// timeout), a largest body (refused from its Content-Length, or as soon as
// more than that arrives), a few redirects and never to a less safe scheme,
// and certificates the system does not trust refused unless the user trusted
// that very one for that server. Asynchronous throughout: nothing here
// waits, so it may run on the interface thread. The answer is one
// FetchResult; a failure is one sentence for the user.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "net/CertificateTrust.h"

struct FetchLimits {
  std::chrono::milliseconds deadline{std::chrono::seconds{30}};  // the whole request, redirects included
  qint64 largestBody = 16 * 1024 * 1024;                         // bytes of the calendar as received
  int redirects = 5;                                             // followed before giving up
};

// What lets a server answer "nothing changed": the values of its ETag and
// Last-Modified headers as it sent them, handed back on the next request.
struct FetchValidators {
  QByteArray etag;
  QByteArray lastModified;

  bool IsEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
  bool operator==(const FetchValidators&) const = default;
};

struct FetchRequest {
  QUrl url;      // https or http
  QString name;  // what messages call the calendar
  FetchValidators validators;
  CertificateTrust trust;
  FetchLimits limits;
};

struct FetchResult {
  enum class Outcome { Fetched, NotModified, Failed };
  Outcome outcome = Outcome::Failed;
  QByteArray body;             // Fetched: the calendar
  FetchValidators validators;  // Fetched, NotModified: as the server sent them, empty where it sent none
  QString error;               // Failed: one plain-text sentence for the user
  // A certificate refused (the fetch failed because of it): for the user to
  // look at and, if they choose, trust for this server.
  QString refusedHost;
  QByteArray refusedSha256;
  QSslCertificate refusedCertificate = QSslCertificate();
};

class BoundedFetch final : public QObject {
  Q_OBJECT

public:
  // `network` must outlive the fetch or delete it first.
  explicit BoundedFetch(QNetworkAccessManager& network, QObject* parent = nullptr);
  // A fetch still running is abandoned, and says nothing.
  ~BoundedFetch() override;
  BoundedFetch(const BoundedFetch&) = delete;
  BoundedFetch& operator=(const BoundedFetch&) = delete;

  // Starts the request; call once. Finished follows, always after Start has
  // returned, exactly once.
  void Start(const FetchRequest& request);

signals:
  // A receiver that is done with the fetch deletes it with deleteLater().
  void Finished(const FetchResult& result);

private:
  void OnMetaData();
  void OnReadyRead();
  void OnSslErrors(const QList<QSslError>& errors);
  void OnDeadline();
  void OnFinished();
  // Ends the request with `message`, unless it already has one.
  void Fail(const QString& message);
  int Status() const;
  bool TakeBody();
  FetchResult Result();

  QNetworkAccessManager& network_;
  FetchRequest request_;
  QPointer<QNetworkReply> reply_;
  QTimer deadline_;
  QByteArray body_;
  QString failure_;                 // the message the request was ended with
  QList<QSslError> refusedErrors_;  // of the certificate refused, if one was
  QString refusedHost_;
  QSslCertificate refusedCertificate_;
  bool finished_ = false;
};
