#pragma once
// A calendar's web address as the user typed or pasted it, read as the
// address to fetch: https:// as it is, webcal:// and webcals:// (what
// calendar sites hand out for "subscribe") as https://, and http:// only
// when typed so. Anything else is refused with a sentence saying why.

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class SubscriptionAddress final {
  Q_DECLARE_TR_FUNCTIONS(SubscriptionAddress)

public:
  static SubscriptionAddress Parse(const QString& typed);

  bool IsValid() const { return error_.isEmpty(); }
  // The address fetched: https or http, without a fragment. Empty when not valid.
  const QUrl& Url() const { return url_; }
  // Why the text is not an address we fetch: one plain-text sentence.
  const QString& Error() const { return error_; }
  // What messages call the calendar: the address's file name ("school.ics"),
  // else its server's name; plain text, short.
  QString Name() const;

private:
  SubscriptionAddress(QUrl url, QString error) : url_(std::move(url)), error_(std::move(error)) {}

  QUrl url_;
  QString error_;
};
