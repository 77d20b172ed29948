/*
 * Builds each failure sentence through tr from the calendar's name and the cause, passing every
 * piece of text from a server or from Qt through OneLinePlainText capped at kServerText
 * characters. Limits are written in the unit that states them exactly where one fits. Certificate
 * errors become a short list of distinct problems, followed by the fingerprint the user can
 * compare before trusting it.
 */
#include "net/FetchMessages.h"

#include <QLocale>
#include <QStringList>

#include "net/CertificateTrust.h"
#include "net/PlainText.h"

namespace {

// Characters of a server's own words (a reason phrase, an error) kept.
constexpr qsizetype kServerText = 80;
constexpr qint64 kMiB = 1024 * 1024;

// Whole seconds print as integers, 30000 ms as "30 s"; otherwise three significant digits in the C
// locale, 1500 ms as "1.5 s" and 12345 ms as "12.3 s".
QString Seconds(std::chrono::milliseconds span) {
  const std::int64_t ms = span.count();
  if (ms % 1000 == 0) return QStringLiteral("%1 s").arg(ms / 1000);
  return QStringLiteral("%1 s").arg(QLocale::c().toString(static_cast<double>(ms) / 1000.0, 'g', 3));
}

// Exact multiples of a MiB print in MiB, 16777216 as "16 MiB"; anything else, 1572864 for one,
// prints as a byte count so the limit is never rounded.
QString Bytes(qint64 bytes) {
  if (bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

}  // namespace

// answered only changes the wording: whether the server had started its reply when the deadline
// ran out.
QString FetchMessages::TimedOut(const QString& name, std::chrono::milliseconds deadline, bool answered) {
  return answered ? tr("%1: the server did not send the whole calendar within %2").arg(name, Seconds(deadline))
                  : tr("%1: the server did not answer within %2").arg(name, Seconds(deadline));
}

QString FetchMessages::TooLarge(const QString& name, qint64 largestBody) {
  return tr("%1: larger than %2, the most a calendar may hold").arg(name, Bytes(largestBody));
}

QString FetchMessages::Status(const QString& name, int status, const QByteArray& reason) {
  // Trimming drops the trailing space when the reason phrase is empty: status 404 with no reason
  // gives just "404".
  const QString answer = QStringLiteral("%1 %2")
                             .arg(QString::number(status), OneLinePlainText(QString::fromUtf8(reason), kServerText))
                             .trimmed();
  // 401, and 407 from a proxy, ask for credentials; 404 and 410 both mean nothing is there; any
  // other status is quoted as received.
  switch (status) {
    case 401:
    case 407:
      return tr("%1: the server asks for a user name and password (%2)").arg(name, answer);
    case 403:
      return tr("%1: the server refuses to give this calendar (%2)").arg(name, answer);
    case 404:
    case 410:
      return tr("%1: there is no calendar at this address (%2)").arg(name, answer);
    default:
      return tr("%1: the server answered %2").arg(name, answer);
  }
}

QString FetchMessages::TooManyRedirects(const QString& name, int redirects) {
  return tr("%1: too many redirects (more than %2)").arg(name, QString::number(redirects));
}

QString FetchMessages::InsecureRedirect(const QString& name) {
  return tr("%1: the server sent the request on to an address that is not secure (http://)").arg(name);
}

// Problems keep the order their errors came in; errors that read alike, such as the four kinds of
// unknown issuer, give one entry.
QString FetchMessages::CertificateProblems(const QList<QSslError>& errors) {
  QStringList problems;
  for (const QSslError& error : errors) {
    QString problem;
    switch (error.error()) {
      case QSslError::CertificateExpired:
        problem = tr("expired");
        break;
      case QSslError::CertificateNotYetValid:
        problem = tr("not yet valid");
        break;
      case QSslError::SelfSignedCertificate:
      case QSslError::SelfSignedCertificateInChain:
        problem = tr("self-signed");
        break;
      case QSslError::HostNameMismatch:
        problem = tr("issued for another name");
        break;
      case QSslError::UnableToGetIssuerCertificate:
      case QSslError::UnableToGetLocalIssuerCertificate:
      case QSslError::UnableToVerifyFirstCertificate:
      case QSslError::CertificateUntrusted:
        problem = tr("issued by an authority this system does not know");
        break;
      case QSslError::CertificateRevoked:
        problem = tr("revoked");
        break;
      // Errors without a sentence of their own use Qt's description, cut to one short line.
      default:
        problem = OneLinePlainText(error.errorString(), kServerText);
        break;
    }
    if (!problems.contains(problem)) problems << problem;
  }
  return problems.join(QStringLiteral(", "));
}

QString FetchMessages::UntrustedCertificate(const QString& name, const QList<QSslError>& errors,
                                            const QByteArray& sha256) {
  //: %2 says what is wrong ("expired"), %3 is the certificate's fingerprint
  return tr("%1: the server's certificate is not trusted (%2) \u2014 SHA-256 %3")
      .arg(name, CertificateProblems(errors), FingerprintText(sha256));
}

// host is quoted only when it could not be found; qtText, Qt's own wording, is quoted for
// handshake, proxy and unlisted errors.
QString FetchMessages::Network(const QString& name, QNetworkReply::NetworkError error, const QString& host,
                               const QString& qtText) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return tr("%1: the server refused the connection").arg(name);
    case QNetworkReply::HostNotFoundError:
      return tr("%1: the server %2 could not be found").arg(name, OneLinePlainText(host, kServerText));
    case QNetworkReply::RemoteHostClosedError:
      return tr("%1: the server closed the connection before sending the calendar").arg(name);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
      return tr("%1: there is no network").arg(name);
    case QNetworkReply::SslHandshakeFailedError:
      return tr("%1: no secure connection could be made (%2)").arg(name, OneLinePlainText(qtText, kServerText));
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return tr("%1: the proxy failed (%2)").arg(name, OneLinePlainText(qtText, kServerText));
    default:
      return tr("%1: %2").arg(name, OneLinePlainText(qtText, kServerText));
  }
}

// For a 304 to a request that asked for the whole calendar, leaving no copy that it could confirm.
QString FetchMessages::UnaskedNotModified(const QString& name) {
  return tr("%1: the server answered 304 Not Modified to a request for the whole calendar").arg(name);
}

// webPage picks the wording; Subscription derives it with LooksLikeWebPage on the same body.
QString FetchMessages::NotACalendar(const QString& name, bool webPage) {
  return webPage ? tr("%1: the server sent a web page, not a calendar").arg(name)
                 : tr("%1: what the server sent is not a calendar").arg(name);
}

QString FetchMessages::NotAWebAddress(const QString& name) {
  return tr("%1: only https:// and http:// addresses can be fetched").arg(name);
}
