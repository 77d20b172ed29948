#include "net/BoundedFetch.h"

#include <QNetworkRequest>
#include <QSslConfiguration>

#include "net/FetchMessages.h"

namespace {

// What Qt holds of a body before we take it: a server sending faster than we
// read waits on its socket instead of filling our memory.
constexpr qint64 kReadBuffer = 256 * 1024;
// Validators longer than this, or with anything but printable ASCII, are not
// sent back: a header value must not break the request it is put in.
constexpr qsizetype kLongestValidator = 1024;

QByteArray HeaderSafe(const QByteArray& value) {
  if (value.size() > kLongestValidator) return {};
  for (const char c : value)
    if (c < 0x20 || c > 0x7e) return {};
  return value;
}

bool IsSuccess(int status) { return status >= 200 && status < 300; }

}  // namespace

BoundedFetch::BoundedFetch(QNetworkAccessManager& network, QObject* parent) : QObject(parent), network_(network) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::CoarseTimer);
  connect(&deadline_, &QTimer::timeout, this, &BoundedFetch::OnDeadline);
}

BoundedFetch::~BoundedFetch() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

void BoundedFetch::Start(const FetchRequest& request) {
  request_ = request;
  const QString scheme = request_.url.scheme();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
    failure_ = FetchMessages::NotAWebAddress(request_.name);
    QTimer::singleShot(0, this, [this] {
      finished_ = true;
      emit Finished(Result());
    });
    return;
  }

  QNetworkRequest http(request_.url);
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  http.setMaximumRedirectsAllowed(request_.limits.redirects);
  http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  http.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Anoteca"));
  http.setRawHeader("Accept", "text/calendar, */*;q=0.5");
  const QByteArray etag = HeaderSafe(request_.validators.etag);
  const QByteArray lastModified = HeaderSafe(request_.validators.lastModified);
  if (!etag.isEmpty()) http.setRawHeader("If-None-Match", etag);
  if (!lastModified.isEmpty()) http.setRawHeader("If-Modified-Since", lastModified);
  request_.validators = {etag, lastModified};  // what was asked with

  deadline_.start(request_.limits.deadline);
  reply_ = network_.get(http);
  reply_->setReadBufferSize(kReadBuffer);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &BoundedFetch::OnMetaData);
  connect(reply_, &QNetworkReply::readyRead, this, &BoundedFetch::OnReadyRead);
  connect(reply_, &QNetworkReply::sslErrors, this, &BoundedFetch::OnSslErrors);
  connect(reply_, &QNetworkReply::finished, this, &BoundedFetch::OnFinished);
}

int BoundedFetch::Status() const {
  return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void BoundedFetch::Fail(const QString& message) {
  if (failure_.isEmpty()) failure_ = message;
  if (reply_ && reply_->isRunning()) reply_->abort();
}

// The headers are in: a refusal needs no body, and a body announced too
// large is not waited for.
void BoundedFetch::OnMetaData() {
  const int status = Status();
  if (status >= 400) {
    // Qt marks the reply failed only after this signal: an abort now would
    // fail it twice. A short body is in by the time the queue comes back
    // here; a long one is not waited for.
    if (failure_.isEmpty())
      failure_ = FetchMessages::Status(request_.name, status,
                                       reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    QTimer::singleShot(0, this, [this] {
      if (reply_ && reply_->isRunning()) reply_->abort();
    });
    return;
  }
  if (!IsSuccess(status)) return;
  bool known = false;
  const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
  if (known && length > request_.limits.largestBody)
    Fail(FetchMessages::TooLarge(request_.name, request_.limits.largestBody));
}

// Takes what has arrived; false once the body has grown past the limit.
bool BoundedFetch::TakeBody() {
  if (!IsSuccess(Status())) {
    reply_->readAll();  // the body of an answer that is not the calendar
    return true;
  }
  if (static_cast<qint64>(body_.size()) + reply_->bytesAvailable() > request_.limits.largestBody) return false;
  body_ += reply_->readAll();
  return true;
}

void BoundedFetch::OnReadyRead() {
  if (!failure_.isEmpty()) return;
  if (!TakeBody()) Fail(FetchMessages::TooLarge(request_.name, request_.limits.largestBody));
}

// Lets the connection through only when the server's own certificate is
// one the user trusted for this server: then every complaint about it (its
// issuer unknown, its name, its dates) is one the user saw and accepted.
// Everything else is refused, and remembered for the message.
void BoundedFetch::OnSslErrors(const QList<QSslError>& errors) {
  QSslCertificate certificate = reply_->sslConfiguration().peerCertificate();
  if (certificate.isNull())
    for (const QSslError& error : errors)
      if (!error.certificate().isNull()) {
        certificate = error.certificate();
        break;
      }
  const QString host = reply_->url().host();
  if (!certificate.isNull() && request_.trust.IsTrusted(host, Sha256Of(certificate))) {
    reply_->ignoreSslErrors(errors);
    return;
  }
  refusedErrors_ = errors;
  refusedHost_ = host;
  refusedCertificate_ = certificate;
}

void BoundedFetch::OnDeadline() {
  Fail(FetchMessages::TimedOut(request_.name, request_.limits.deadline, Status() != 0));
}

void BoundedFetch::OnFinished() {
  if (finished_) return;
  finished_ = true;
  deadline_.stop();
  if (failure_.isEmpty() && reply_->error() == QNetworkReply::NoError && !TakeBody())
    failure_ = FetchMessages::TooLarge(request_.name, request_.limits.largestBody);
  const FetchResult result = Result();
  reply_->disconnect(this);
  reply_->deleteLater();
  reply_ = nullptr;
  emit Finished(result);
}

FetchResult BoundedFetch::Result() {
  FetchResult result;
  const auto failed = [&](const QString& message) {
    result.outcome = FetchResult::Outcome::Failed;
    result.error = message;
    return result;
  };
  if (!refusedErrors_.isEmpty()) {
    result.refusedHost = refusedHost_;
    result.refusedSha256 = Sha256Of(refusedCertificate_);
    result.refusedCertificate = refusedCertificate_;
  }
  if (!failure_.isEmpty()) return failed(failure_);

  const QNetworkReply::NetworkError error = reply_->error();
  const int status = Status();
  if (!refusedErrors_.isEmpty() && error != QNetworkReply::NoError)
    return failed(FetchMessages::UntrustedCertificate(request_.name, refusedErrors_, result.refusedSha256));
  if (error == QNetworkReply::TooManyRedirectsError)
    return failed(FetchMessages::TooManyRedirects(request_.name, request_.limits.redirects));
  if (error == QNetworkReply::InsecureRedirectError) return failed(FetchMessages::InsecureRedirect(request_.name));
  if (status >= 400)
    return failed(FetchMessages::Status(request_.name, status,
                                        reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
  if (error != QNetworkReply::NoError)
    return failed(FetchMessages::Network(request_.name, error, reply_->url().host(), reply_->errorString()));

  result.validators = {HeaderSafe(reply_->rawHeader("ETag")), HeaderSafe(reply_->rawHeader("Last-Modified"))};
  if (status == 304) {
    if (request_.validators.IsEmpty()) return failed(FetchMessages::UnaskedNotModified(request_.name));
    result.outcome = FetchResult::Outcome::NotModified;
    return result;
  }
  if (!IsSuccess(status))
    return failed(FetchMessages::Status(request_.name, status,
                                        reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
  result.outcome = FetchResult::Outcome::Fetched;
  result.body = std::move(body_);
  return result;
}
