/*
 * Trusted certificates are (lower-cased host, raw SHA-256 digest) pairs in a set, so trusting one
 * twice adds nothing and a lookup must match both; the text helpers convert a digest to and from
 * colon-separated hex.
 */
#include "net/CertificateTrust.h"

#include <QCryptographicHash>

namespace {

constexpr qsizetype kSha256Bytes = 32;

// Server names are compared as the address gives them, in lower case.
QString HostKey(const QString& host) { return host.toLower(); }

}  // namespace

void CertificateTrust::Trust(const QString& host, const QByteArray& sha256) {
  // A digest of the wrong length or an empty host is dropped without a word, so no such pair is
  // ever stored.
  if (sha256.size() == kSha256Bytes && !host.isEmpty()) trusted_.emplace(HostKey(host), sha256);
}

bool CertificateTrust::IsTrusted(const QString& host, const QByteArray& sha256) const {
  return trusted_.contains({HostKey(host), sha256});
}

std::vector<std::pair<QString, QByteArray>> CertificateTrust::Entries() const {
  return {trusted_.begin(), trusted_.end()};
}

QByteArray Sha256Of(const QSslCertificate& certificate) {
  return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

QString FingerprintText(const QByteArray& sha256) { return QString::fromLatin1(sha256.toHex(':').toUpper()); }

QByteArray FingerprintFromText(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
  // Two digits per byte: 64 must remain once separators are gone.
  if (digits.size() != 2 * kSha256Bytes) return {};
  for (const QChar c : digits) {
    const char16_t u = c.toLower().unicode();
    if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f'))) return {};
  }
  return QByteArray::fromHex(digits.toLatin1());
}
