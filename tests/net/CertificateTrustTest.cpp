// The trusted certificates as the owner saves and restores them.

#include <gtest/gtest.h>

#include "net/CertificateTrust.h"
#include "tests/net/QtPrinters.h"

namespace {

TEST(CertificateTrustTest, FingerprintTextRoundTripsAndRefusesWhatIsNotOne) {
  QByteArray sha256(32, '\0');
  // Byte i is i * 8 + 7, so the bytes begin 7, 15, 23, 31 and print as 07:0F:17:1F:, upper-case
  // pairs joined by colons, 95 characters for 32 bytes.
  for (int i = 0; i < 32; ++i) sha256[i] = static_cast<char>(i * 8 + 7);
  const QString text = FingerprintText(sha256);
  EXPECT_EQ(text.left(12), QStringLiteral("07:0F:17:1F:"));
  EXPECT_EQ(text.size(), 32 * 3 - 1);
  EXPECT_EQ(FingerprintFromText(text), sha256);
  // Lower-case hex without colons reads back to the same bytes.
  EXPECT_EQ(FingerprintFromText(text.toLower().remove(':')), sha256);
  // Each refused text reads as empty: one byte short, one extra, a non-hex letter, a non-ASCII
  // digit, or nothing.
  for (const QString& bad : {text.left(text.size() - 3), text + QStringLiteral(":00"), QString(text).replace(0, 1, 'g'),
                             QString(text).replace(0, 1, QChar(0x0661)), QString()}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_TRUE(FingerprintFromText(bad).isEmpty());
  }
}

TEST(CertificateTrustTest, TrustIsPerServerNameInAnyCaseAndOnlyForWholeDigests) {
  const QByteArray sha256(32, '\x42');
  CertificateTrust trust;
  trust.Trust(QStringLiteral("School.Example"), sha256);
  trust.Trust(QStringLiteral("other.example"), sha256.left(20));  // not a SHA-256: ignored
  EXPECT_TRUE(trust.IsTrusted(QStringLiteral("school.example"), sha256));
  EXPECT_FALSE(trust.IsTrusted(QStringLiteral("other.example"), sha256));
  EXPECT_FALSE(trust.IsTrusted(QStringLiteral("other.example"), sha256.left(20)));
  // Only the whole digest was kept, under the lower-cased name, so a lookup in any case matches.
  ASSERT_EQ(trust.Entries().size(), 1u);
  EXPECT_EQ(trust.Entries()[0].first, QStringLiteral("school.example"));
}

}  // namespace
