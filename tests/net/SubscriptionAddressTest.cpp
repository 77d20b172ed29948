// What the user types as a calendar's web address, read as the address
// fetched or refused with a reason.

#include <gtest/gtest.h>

#include "net/SubscriptionAddress.h"
#include "tests/net/QtPrinters.h"

namespace {

TEST(SubscriptionAddressTest, WebcalMeansHttpsAndHttpOnlyWhenTyped) {
  struct Case {
    const char* typed;
    const char* url;
    const char* name;
  };
  const Case cases[] = {
      {"https://calendar.google.com/calendar/ical/abc%40group/public/basic.ics",
       "https://calendar.google.com/calendar/ical/abc%40group/public/basic.ics", "basic.ics"},
      {"webcal://school.example/term/school.ics", "https://school.example/term/school.ics", "school.ics"},
      {"WEBCALS://School.Example:8443/a.ics?k=1", "https://school.example:8443/a.ics?k=1", "a.ics"},
      {"  http://intranet.local/feed.ics#top \n", "http://intranet.local/feed.ics", "feed.ics"},
      {"HTTPS://example.org/", "https://example.org/", "example.org"},
      {"https://example.org/my%20calendar.ics", "https://example.org/my%20calendar.ics", "my calendar.ics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const SubscriptionAddress address = SubscriptionAddress::Parse(QString::fromUtf8(c.typed));
    ASSERT_TRUE(address.IsValid()) << address.Error().toStdString();
    EXPECT_EQ(address.Url().toString(QUrl::FullyEncoded), QLatin1String(c.url));
    EXPECT_EQ(address.Name(), QString::fromUtf8(c.name));
  }
}

TEST(SubscriptionAddressTest, AnythingElseIsRefusedWithItsReason) {
  struct Case {
    QString typed;
    QString error;
  };
  const Case cases[] = {
      {"   ", "Type the calendar's web address, beginning with https:// or webcal://."},
      {"school.example/school.ics",
       "\u201cschool.example/school.ics\u201d is not a web address: it should begin with https:// or webcal://."},
      {"/home/ana/school.ics",
       "\u201c/home/ana/school.ics\u201d is not a web address: it should begin with https:// or webcal://."},
      {"ftp://school.example/a.ics",
       "Addresses beginning with ftp:// cannot be subscribed to: only https://, webcal:// and http:// ones can."},
      {"file:///home/ana/a.ics",
       "Addresses beginning with file:// cannot be subscribed to: only https://, webcal:// and http:// ones can."},
      {"https:///a.ics", "\u201chttps:///a.ics\u201d names no server."},
      {"https://ana:secret@school.example/a.ics",
       "\u201chttps://school.example/a.ics\u201d holds a user name or password: such addresses are not supported."},
      {"https://" + QString(9000, QLatin1Char('a')),
       "That address is too long for a calendar's: more than 8192 characters."},
      // What was typed comes back on one line and cut short.
      {"<b>bold</b>\tand\nmore " + QString(100, QLatin1Char('x')),
       "\u201c<b>bold</b> and more " + QString(38, QLatin1Char('x')) +
           "\u2026\u201d is not a web address: it should begin with https:// or webcal://."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.left(40).toStdString());
    const SubscriptionAddress address = SubscriptionAddress::Parse(c.typed);
    EXPECT_FALSE(address.IsValid());
    EXPECT_TRUE(address.Url().isEmpty());
    EXPECT_EQ(address.Error(), c.error);
  }
}

}  // namespace
