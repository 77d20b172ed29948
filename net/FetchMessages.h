#pragma once
// The one sentence a failed fetch leaves for the user, each opening with the
// calendar's name ("school.ics: …"). Whatever the server said is quoted as
// plain text and cut short.

#include <QCoreApplication>
#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QString>
#include <chrono>

class FetchMessages final {
  Q_DECLARE_TR_FUNCTIONS(FetchMessages)

public:
  static QString TimedOut(const QString& name, std::chrono::milliseconds deadline, bool answered);
  static QString TooLarge(const QString& name, qint64 largestBody);
  static QString Status(const QString& name, int status, const QByteArray& reason);
  static QString TooManyRedirects(const QString& name, int redirects);
  static QString InsecureRedirect(const QString& name);
  static QString UntrustedCertificate(const QString& name, const QList<QSslError>& errors, const QByteArray& sha256);
  static QString Network(const QString& name, QNetworkReply::NetworkError error, const QString& host,
                         const QString& qtText);
  static QString UnaskedNotModified(const QString& name);
  static QString NotACalendar(const QString& name, bool webPage);
  static QString NotAWebAddress(const QString& name);

  // "expired", "self-signed, issued for another name": what is wrong with a
  // certificate, each problem once.
  static QString CertificateProblems(const QList<QSslError>& errors);
};
