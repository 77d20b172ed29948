// The copy of a subscribed calendar kept on disk: what is read back, and
// what is not believed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>

#include "net/SubscriptionCache.h"
#include "tests/net/QtPrinters.h"

namespace {

using namespace std::chrono_literals;

class SubscriptionCacheTest : public ::testing::Test {
protected:
  QString SideFile() const {
    const QString bodyPath = cache.BodyPath(address);
    return bodyPath.left(bodyPath.size() - 4) + QStringLiteral(".json");
  }
  void EditSideFile(const char* key, const QJsonValue& value) const {
    QFile file(SideFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject meta = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    meta.insert(QLatin1String(key), value);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(meta).toJson());
  }

  QTemporaryDir home;
  const SubscriptionCache cache{home.filePath(QStringLiteral("cache/subscriptions"))};
  const QUrl address{QStringLiteral("https://school.example/school.ics")};
  const QByteArray body = "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
  // Header values are bytes: a Latin-1 one must come back as it went.
  const FetchValidators validators{"W/\"abc\xe9\"", "Tue, 15 Dec 2026 10:00:00 GMT"};
  const std::chrono::system_clock::time_point fetchedAt = std::chrono::system_clock::from_time_t(1'800'000'000) + 123ms;
};

TEST_F(SubscriptionCacheTest, KeepsBodyValidatorsAndTimeInAPrivateFolder) {
  EXPECT_FALSE(cache.Load(address)) << "nothing kept yet";
  ASSERT_EQ(cache.Store(address, body, validators, fetchedAt), QString());

  const std::optional<CachedCalendar> kept = cache.Load(address);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->body, body);
  EXPECT_EQ(kept->validators, validators);
  EXPECT_EQ(kept->fetchedAt, fetchedAt);
  EXPECT_FALSE(cache.Load(QUrl(QStringLiteral("https://school.example/other.ics"))));

  // A body any calendar reader opens, its side file, nothing else left behind.
  QFile bodyFile(cache.BodyPath(address));
  ASSERT_TRUE(bodyFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(bodyFile.readAll(), body);
  EXPECT_TRUE(cache.BodyPath(address).endsWith(QStringLiteral(".ics")));
  EXPECT_EQ(QDir(cache.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
  EXPECT_EQ(QFileInfo(cache.Folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
            QFile::Permissions());

  // "Not modified": a new time and validators, the same body.
  const FetchValidators newer{"\"def\"", {}};
  ASSERT_EQ(cache.Confirm(address, body, newer, fetchedAt + 2h), QString());
  EXPECT_EQ(cache.Load(address)->validators, newer);
  EXPECT_EQ(cache.Load(address)->fetchedAt, fetchedAt + 2h);

  cache.Forget(address);
  EXPECT_FALSE(cache.Load(address));
}

// A side file that does not describe its body (another body written, a
// write cut short, a hand edit) loses its validators: the next fetch asks
// for the whole calendar instead of being told nothing changed.
TEST_F(SubscriptionCacheTest, SideFileThatDoesNotMatchItsBodyIsNotBelieved) {
  struct Case {
    const char* what;
    const char* key;
    QJsonValue value;
  };
  const Case cases[] = {
      {"another body", "bodySha256", QStringLiteral("00")},
      {"another address", "address", QStringLiteral("https://elsewhere.example/school.ics")},
      {"a time the clock cannot hold", "fetchedAt", 9.0e18},
      {"a time before 1970", "fetchedAt", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(cache.Store(address, body, validators, fetchedAt), QString());
    EditSideFile(c.key, c.value);
    const std::optional<CachedCalendar> kept = cache.Load(address);
    ASSERT_TRUE(kept) << "the body is still a calendar to show";
    EXPECT_EQ(kept->body, body);
    EXPECT_TRUE(kept->validators.IsEmpty());
    EXPECT_EQ(kept->fetchedAt, std::chrono::system_clock::time_point{std::chrono::milliseconds{
                                   QFileInfo(cache.BodyPath(address)).lastModified().toMSecsSinceEpoch()}});
  }
}

TEST_F(SubscriptionCacheTest, BodyLargerThanACalendarMayBeIsNotRead) {
  const SubscriptionCache small(cache.Folder(), 16);
  ASSERT_EQ(small.Store(address, body, validators, fetchedAt), QString());
  EXPECT_FALSE(small.Load(address));
  EXPECT_TRUE(cache.Load(address));
}

TEST_F(SubscriptionCacheTest, AFolderThatCannotBeMadeIsSaidNotThrown) {
  QFile blocker(home.filePath(QStringLiteral("cache")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  const QString problem = cache.Store(address, body, validators, fetchedAt);
  EXPECT_TRUE(problem.contains(cache.Folder())) << problem.toStdString();
  EXPECT_FALSE(cache.Load(address));
}

}  // namespace
