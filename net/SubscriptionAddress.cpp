#include "net/SubscriptionAddress.h"

#include "net/PlainText.h"

namespace {

// Longer than any address a calendar site hands out, short enough that a
// pasted page never becomes a file name's hash or a message.
constexpr qsizetype kLongestAddress = 8192;
// Characters of what the user typed repeated in a message.
constexpr qsizetype kQuotedText = 60;

}  // namespace

SubscriptionAddress SubscriptionAddress::Parse(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return {{}, tr("Type the calendar's web address, beginning with https:// or webcal://.")};
  if (text.size() > kLongestAddress)
    return {{}, tr("That address is too long for a calendar's: more than %1 characters.").arg(kLongestAddress)};
  const QString quoted = OneLinePlainText(text, kQuotedText);

  QUrl url(text, QUrl::TolerantMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || scheme.isEmpty() || !text.contains(QStringLiteral("://")))
    return {{}, tr("\u201c%1\u201d is not a web address: it should begin with https:// or webcal://.").arg(quoted)};
  if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals")) {
    url.setScheme(QStringLiteral("https"));
  } else if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
    url.setScheme(scheme);
  } else {
    return {{},
            tr("Addresses beginning with %1:// cannot be subscribed to: only https://, webcal:// and http:// ones can.")
                .arg(OneLinePlainText(scheme, kQuotedText))};
  }
  if (url.host().isEmpty()) return {{}, tr("\u201c%1\u201d names no server.").arg(quoted)};
  // The address is kept in settings and named in messages: a password in it
  // would be written out with it.
  if (!url.userInfo().isEmpty())
    return {{},
            tr("\u201c%1\u201d holds a user name or password: such addresses are not supported.")
                .arg(OneLinePlainText(url.toDisplayString(QUrl::RemoveUserInfo), kQuotedText))};
  url.setFragment({});
  if (!url.isValid()) return {{}, tr("\u201c%1\u201d is not a valid web address.").arg(quoted)};
  return {url, {}};
}

QString SubscriptionAddress::Name() const {
  const QString file = url_.fileName(QUrl::FullyDecoded);
  return OneLinePlainText(file.isEmpty() ? url_.host() : file, kQuotedText);
}
