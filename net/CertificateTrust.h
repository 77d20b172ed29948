#pragma once
// The certificates the user chose to trust, each for the one server name it
// was accepted for, known by its SHA-256 fingerprint. A server whose
// certificate the system does not trust (self-signed, expired, issued for
// another name) is let through only with exactly such a certificate; any
// other goes on being refused. Whoever owns the list keeps it (the planner
// in its settings): the engine is only told it.

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <set>
#include <utility>
#include <vector>

class CertificateTrust final {
public:
  // `sha256` is the 32-byte digest, `host` a server name as in an address.
  void Trust(const QString& host, const QByteArray& sha256);
  bool IsTrusted(const QString& host, const QByteArray& sha256) const;
  // Every (host, fingerprint) pair, for saving.
  std::vector<std::pair<QString, QByteArray>> Entries() const;

private:
  std::set<std::pair<QString, QByteArray>> trusted_;
};

// The certificate's SHA-256 digest, as Trust takes it.
QByteArray Sha256Of(const QSslCertificate& certificate);
// "AB:CD:…": the digest as a person compares it with what a browser shows.
QString FingerprintText(const QByteArray& sha256);
// The digest back from that text (colons and spaces optional, any case);
// empty when the text is not one.
QByteArray FingerprintFromText(const QString& text);
