// A subscription as the planner will hold one, against a real calendar
// server on this machine: fetched by its webcal:// address, kept, started
// again offline from the kept copy, asked again cheaply, and never left
// without its last good calendar.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "net/Subscription.h"
#include "tests/net/QtPrinters.h"
#include "tests/net/TestServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

const QByteArray kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
    "DTSTART;VALUE=DATE:20270105\r\nSUMMARY:Term starts\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Sees one fetch begin and end: made before whatever starts the fetch, so
// that a quick one is not missed.
class FetchWatch final {
public:
  explicit FetchWatch(Subscription& subscription) {
    QObject::connect(&subscription, &Subscription::StateChanged, &context_, [this, &subscription] {
      if (subscription.State().fetching)
        began_ = true;
      else if (began_)
        ended_ = true;
    });
  }
  void Wait() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return ended_; }, 20'000))
        << (began_ ? "the fetch did not end" : "no fetch began");
  }

private:
  QObject context_;
  bool began_ = false, ended_ = false;
};

class SubscriptionTest : public ::testing::Test {
protected:
  void SetUp() override { server.WriteFile(QStringLiteral("school.ics"), kCalendar); }

  // A subscription to the server's school.ics by its webcal:// address, on
  // the test's clock, keeping its copy in the test's folder.
  std::unique_ptr<Subscription> Subscribe(bool trusted = true) {
    const SubscriptionAddress address =
        SubscriptionAddress::Parse(QStringLiteral("webcal://127.0.0.1:%1/school.ics").arg(server.Port()));
    EXPECT_TRUE(address.IsValid()) << address.Error().toStdString();
    Subscription::Options options;
    options.limits.deadline = 10s;
    options.now = [this] { return now; };
    options.clockCheck = 50ms;  // the test's clock jumps
    auto subscription = std::make_unique<Subscription>(address, SubscriptionCache(cacheFolder.path()), options);
    if (trusted) subscription->SetTrustedCertificates(Trust());
    return subscription;
  }

  CertificateTrust Trust() const {
    CertificateTrust trust;
    trust.Trust(QStringLiteral("127.0.0.1"), server.CertificateSha256());
    return trust;
  }

  QStringList RequestsFor(const char* path) const {
    return server.Log().filter(QStringLiteral("GET %1 ").arg(QLatin1String(path)));
  }

  TestServer server{QStringLiteral("calendar_server.py")};
  QTemporaryDir cacheFolder;
  Clock::time_point now = Clock::from_time_t(1'800'000'000);
};

TEST_F(SubscriptionTest, FetchesKeepsAndStartsOfflineFromTheKeptCopy) {
  {
    const std::unique_ptr<Subscription> first = Subscribe(/*trusted=*/false);
    EXPECT_EQ(first->Address().Url().scheme(), QStringLiteral("https"));
    QSignalSpy changed(first.get(), &Subscription::Changed);
    FetchWatch refused(*first);
    first->Start();
    EXPECT_TRUE(changed.isEmpty()) << "nothing kept yet";
    refused.Wait();
    // Refused until the user trusts the certificate, which is named.
    EXPECT_EQ(first->State().refusedSha256, server.CertificateSha256());
    EXPECT_EQ(first->State().refusedHost, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(
        first->State().lastError.startsWith(QStringLiteral("school.ics: the server's certificate is not trusted")));
    EXPECT_TRUE(first->Body().isEmpty());

    first->SetTrustedCertificates(Trust());
    FetchWatch fetched(*first);
    first->RefreshNow();
    fetched.Wait();
    EXPECT_EQ(first->State().lastError, QString());
    EXPECT_TRUE(first->State().refusedSha256.isEmpty());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toByteArray(), kCalendar);
    EXPECT_EQ(first->Body(), kCalendar);
    EXPECT_EQ(first->State().fetchedAt, now);
    EXPECT_EQ(first->State().nextRefresh, now + 1h);
    QFile kept(first->BodyPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kCalendar);
  }

  // Three hours later, with the server gone: the kept copy at once, with
  // its age, then a failed attempt that leaves it in place.
  const Clock::time_point fetched = now;
  server.Stop();
  now += 3h;
  const std::unique_ptr<Subscription> offline = Subscribe();
  QSignalSpy changed(offline.get(), &Subscription::Changed);
  FetchWatch attempt(*offline);
  offline->Start();
  ASSERT_EQ(changed.size(), 1) << "the kept copy comes before Start returns";
  EXPECT_EQ(changed[0][0].toByteArray(), kCalendar);
  EXPECT_EQ(offline->Age(), std::chrono::seconds{3h});
  attempt.Wait();
  EXPECT_EQ(offline->State().lastError, QStringLiteral("school.ics: the server refused the connection"));
  EXPECT_EQ(offline->Body(), kCalendar);
  EXPECT_EQ(offline->State().fetchedAt, fetched);
  EXPECT_EQ(offline->State().nextRefresh, now + 15min) << "a failure is tried again sooner";
  EXPECT_EQ(changed.size(), 1);
}

TEST_F(SubscriptionTest, UnchangedCalendarCostsOneConditionalRequest) {
  const std::unique_ptr<Subscription> subscription = Subscribe();
  QSignalSpy changed(subscription.get(), &Subscription::Changed);
  FetchWatch first(*subscription);
  subscription->Start();
  first.Wait();
  ASSERT_EQ(changed.size(), 1);
  ASSERT_EQ(RequestsFor("/school.ics").size(), 1);

  now += 2h;
  FetchWatch second(*subscription);
  subscription->RefreshNow();
  second.Wait();
  const QStringList requests = RequestsFor("/school.ics");
  ASSERT_EQ(requests.size(), 2);
  EXPECT_TRUE(requests[1].startsWith(QStringLiteral("GET /school.ics 304 if-none-match=\"")))
      << requests[1].toStdString();
  EXPECT_EQ(changed.size(), 1) << "nothing new to show";
  EXPECT_EQ(subscription->State().lastError, QString());
  EXPECT_EQ(subscription->State().fetchedAt, now);

  // The kept copy says so too: a new start shows the copy's new age.
  const std::unique_ptr<Subscription> again = Subscribe();
  again->Start();
  EXPECT_EQ(again->Body(), kCalendar);
  EXPECT_EQ(again->Age(), std::chrono::seconds{0});
  EXPECT_EQ(again->State().nextRefresh, now + 1h);
}

TEST_F(SubscriptionTest, NewCalendarReplacesTheCopyAndSetsItsOwnInterval) {
  const std::unique_ptr<Subscription> subscription = Subscribe();
  QSignalSpy changed(subscription.get(), &Subscription::Changed);
  FetchWatch first(*subscription);
  subscription->Start();
  first.Wait();

  QByteArray newer = kCalendar;
  newer.replace("VERSION:2.0\r\n", "VERSION:2.0\r\nX-PUBLISHED-TTL:PT6H\r\n");
  server.WriteFile(QStringLiteral("school.ics"), newer);
  FetchWatch due(*subscription);
  now += 1h;
  due.Wait();  // due now: the schedule starts it itself
  ASSERT_EQ(changed.size(), 2);
  EXPECT_EQ(changed[1][0].toByteArray(), newer);
  EXPECT_EQ(subscription->State().nextRefresh, now + 6h);
  QFile kept(subscription->BodyPath());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), newer);
}

// A sign-in or error page sent as "200 OK" is not a calendar: the last good
// copy stays, in memory and on disk.
TEST_F(SubscriptionTest, WebPageInsteadOfTheCalendarKeepsTheCopy) {
  const std::unique_ptr<Subscription> subscription = Subscribe();
  FetchWatch first(*subscription);
  subscription->Start();
  first.Wait();
  server.WriteFile(QStringLiteral("school.ics"), "<!DOCTYPE html><title>Sign in</title>");
  FetchWatch second(*subscription);
  subscription->RefreshNow();
  second.Wait();
  EXPECT_EQ(subscription->State().lastError, QStringLiteral("school.ics: the server sent a web page, not a calendar"));
  EXPECT_EQ(subscription->Body(), kCalendar);
  QFile kept(subscription->BodyPath());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), kCalendar);
}

}  // namespace
