// One bounded fetch against real HTTPS servers on this machine: a calendar
// server that behaves, and one that misbehaves in each way a server can.
// Every fetch runs with a timer ticking every 50 ms beside it; a fetch that
// waited synchronously would stop the ticks.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "net/BoundedFetch.h"
#include "net/CertificateTrust.h"
#include "tests/net/QtPrinters.h"
#include "tests/net/TestServer.h"

namespace {

using namespace std::chrono_literals;
using Outcome = FetchResult::Outcome;

const QByteArray kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
    "DTSTART;VALUE=DATE:20270105\r\nSUMMARY:Term starts\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

struct FetchRun {
  FetchResult result;
  std::chrono::milliseconds elapsed{};
  std::chrono::milliseconds longestTickGap{};  // the longest the event loop went without the ticker running
};

// Fetches and waits for the answer in an event loop, at most `wait`.
FetchRun FetchWhileTicking(const FetchRequest& request, std::chrono::milliseconds wait = 20s) {
  QNetworkAccessManager network;
  BoundedFetch fetch(network);
  std::optional<FetchResult> result;
  QEventLoop loop;
  QObject::connect(&fetch, &BoundedFetch::Finished, [&](const FetchResult& answer) {
    result = answer;
    loop.quit();
  });
  QElapsedTimer clock;
  std::chrono::milliseconds lastTick{0}, longestGap{0};
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const std::chrono::milliseconds now{clock.elapsed()};
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  clock.start();
  ticker.start(50ms);
  fetch.Start(request);
  loop.exec();
  const std::chrono::milliseconds elapsed{clock.elapsed()};
  longestGap = std::max(longestGap, elapsed - lastTick);
  if (!result) ADD_FAILURE() << "no answer within " << wait.count() << " ms";
  return {result.value_or(FetchResult{}), elapsed, longestGap};
}

FetchRequest RequestFor(const QUrl& url, const CertificateTrust& trust, std::chrono::milliseconds deadline = 10s) {
  FetchRequest request;
  request.url = url;
  request.name = QStringLiteral("school.ics");
  request.trust = trust;
  request.limits.deadline = deadline;
  return request;
}

CertificateTrust Trusting(const TestServer& server) {
  CertificateTrust trust;
  trust.Trust(QStringLiteral("127.0.0.1"), server.CertificateSha256());
  return trust;
}

// One server for the suite; each test reads the lines its own requests
// added to the server's log.
class CalendarServerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server = std::make_unique<TestServer>(QStringLiteral("calendar_server.py")); }
  static void TearDownTestSuite() { server.reset(); }
  void SetUp() override {
    server->WriteFile(QStringLiteral("calendar.ics"), kCalendar);
    logBefore = server->Log().size();
  }
  QStringList NewLogLines() const { return server->Log().mid(logBefore); }

  static inline std::unique_ptr<TestServer> server;
  qsizetype logBefore = 0;
};

TEST_F(CalendarServerTest, FetchesThroughTrustedCertificateThenAsksWhetherItChanged) {
  const FetchRun first = FetchWhileTicking(RequestFor(server->Url(QStringLiteral("/calendar.ics")), Trusting(*server)));
  ASSERT_EQ(first.result.outcome, Outcome::Fetched) << first.result.error.toStdString();
  EXPECT_EQ(first.result.body, kCalendar);
  ASSERT_FALSE(first.result.validators.etag.isEmpty());
  ASSERT_FALSE(first.result.validators.lastModified.isEmpty());

  FetchRequest again = RequestFor(server->Url(QStringLiteral("/calendar.ics")), Trusting(*server));
  again.validators = first.result.validators;
  const FetchRun second = FetchWhileTicking(again);
  EXPECT_EQ(second.result.outcome, Outcome::NotModified) << second.result.error.toStdString();
  EXPECT_TRUE(second.result.body.isEmpty());

  const QStringList log = NewLogLines();
  ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
  EXPECT_EQ(log[1], QStringLiteral("GET /calendar.ics 304 if-none-match=%1 if-modified-since=%2")
                        .arg(QString::fromLatin1(first.result.validators.etag),
                             QString::fromLatin1(first.result.validators.lastModified)));
}

TEST_F(CalendarServerTest, FollowsARedirect) {
  const FetchRun run = FetchWhileTicking(RequestFor(server->Url(QStringLiteral("/redirect")), Trusting(*server)));
  ASSERT_EQ(run.result.outcome, Outcome::Fetched) << run.result.error.toStdString();
  EXPECT_EQ(run.result.body, kCalendar);
}

// Trust is for one certificate on one server: the right fingerprint for
// another server, or another fingerprint for this one, lets nothing through.
TEST_F(CalendarServerTest, RefusesACertificateNotTrustedForThisServerAndNamesIt) {
  const QByteArray sha256 = server->CertificateSha256();
  ASSERT_EQ(sha256.size(), 32);
  QByteArray other = sha256;
  other[0] = static_cast<char>(other[0] ^ 1);
  struct Case {
    const char* what;
    QString host;
    QByteArray fingerprint;
  };
  for (const Case& c : {Case{"nothing trusted", {}, {}}, Case{"trusted for another server", "localhost", sha256},
                        Case{"another certificate trusted", "127.0.0.1", other}}) {
    SCOPED_TRACE(c.what);
    CertificateTrust trust;
    trust.Trust(c.host, c.fingerprint);
    const FetchRun run = FetchWhileTicking(RequestFor(server->Url(QStringLiteral("/calendar.ics")), trust));
    EXPECT_EQ(run.result.outcome, Outcome::Failed);
    EXPECT_EQ(run.result.error,
              QStringLiteral("school.ics: the server's certificate is not trusted (self-signed) \u2014 SHA-256 ") +
                  FingerprintText(sha256));
    EXPECT_EQ(run.result.refusedSha256, sha256);
    EXPECT_EQ(run.result.refusedHost, QStringLiteral("127.0.0.1"));
  }
  EXPECT_TRUE(NewLogLines().isEmpty()) << "a request got past the handshake";
}

// Each misbehaviour ends in its one message within the deadline (plus
// room for a loaded machine), and the event loop runs all along.
TEST(HostileServerTest, EachMisbehaviourEndsInItsMessageInTime) {
  const TestServer hostile(QStringLiteral("hostile_server.py"));
  const TestServer expired(QStringLiteral("hostile_server.py"), {QStringLiteral("--expired")});
  const TestServer silent(QStringLiteral("hostile_server.py"), {QStringLiteral("--silent")});
  constexpr std::chrono::milliseconds kDeadline = 2s;
  constexpr std::chrono::milliseconds kRoom = 4s;
  constexpr std::chrono::milliseconds kLongestTickGap = 1s;

  struct Case {
    const TestServer& server;
    const char* path;
    QString message;
  };
  const QString tooLarge = QStringLiteral("school.ics: larger than 16 MiB, the most a calendar may hold");
  const Case cases[] = {
      {silent, "/calendar.ics", QStringLiteral("school.ics: the server did not answer within 2 s")},
      {hostile, "/hang", QStringLiteral("school.ics: the server did not answer within 2 s")},
      {hostile, "/drip", QStringLiteral("school.ics: the server did not send the whole calendar within 2 s")},
      {hostile, "/500", QStringLiteral("school.ics: the server answered 500 Internal Server Error")},
      {hostile, "/401", QStringLiteral("school.ics: the server asks for a user name and password (401 Unauthorized)")},
      {hostile, "/huge", tooLarge},
      {hostile, "/huge-unannounced", tooLarge},
      {hostile, "/loop", QStringLiteral("school.ics: too many redirects (more than 5)")},
      {hostile, "/markup",
       // The server's words as they came, cut at 80 characters.
       QStringLiteral("school.ics: the server answered 502 <b>Bad</b> gateway ") + QString(60, QLatin1Char('x')) +
           QChar(0x2026)},
      {expired, "/calendar.ics",
       QStringLiteral("school.ics: the server's certificate is not trusted (self-signed, expired) \u2014 SHA-256 ") +
           FingerprintText(expired.CertificateSha256())},
  };
  // The hostile server's own certificate is trusted: what is wrong is
  // what it does. The expired one presents another, not trusted.
  const CertificateTrust trust = Trusting(hostile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FetchRun run = FetchWhileTicking(RequestFor(c.server.Url(QLatin1String(c.path)), trust, kDeadline));
    EXPECT_EQ(run.result.outcome, Outcome::Failed);
    EXPECT_EQ(run.result.error, c.message);
    EXPECT_LT(run.elapsed, kDeadline + kRoom);
    EXPECT_LT(run.longestTickGap, kLongestTickGap);
  }

  // The bodies of a gigabyte were given up on, not read to their end.
  for (const char* path : {"/huge", "/huge-unannounced"}) {
    SCOPED_TRACE(path);
    QElapsedTimer waited;
    waited.start();
    qint64 sent = -1;
    while (sent < 0 && waited.elapsed() < 10'000) {
      for (const QString& line : hostile.Log())
        if (line.startsWith(QStringLiteral("sent %1 ").arg(QLatin1String(path))))
          sent = line.section(' ', 2).toLongLong();
      if (sent < 0) QTest::qWait(50);
    }
    EXPECT_GE(sent, 0) << "the server never saw the client go";
    EXPECT_LT(sent, 256LL * 1024 * 1024);
  }
}

}  // namespace
