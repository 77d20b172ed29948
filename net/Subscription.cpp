/*
 * Loads the kept copy on Start, then runs a single-shot timer off RefreshSchedule; when due it
 * creates one BoundedFetch, and OnFetched passes the result to Accept, which updates body,
 * validators, published interval, cache and state before rescheduling. While a fetch is in flight
 * Fetch refuses a second and Reschedule leaves the timer idle, so at most one request runs. A
 * failure, an exception from Accept included, moves only the schedule and lastError, never the
 * held body.
 */
#include "net/Subscription.h"

#include <exception>
#include <string_view>

#include "net/CalendarBody.h"
#include "net/FetchMessages.h"
#include "net/PublishedInterval.h"
#include "net/SystemProxies.h"

namespace {

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

Subscription::Subscription(SubscriptionAddress address, SubscriptionCache cache, Options options, QObject* parent)
    : QObject(parent),
      address_(std::move(address)),
      cache_(std::move(cache)),
      options_(std::move(options)),
      schedule_(options_.rules) {
  UseSystemProxies(network_);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &Subscription::OnTimer);
}

// Deleting a running fetch abandons it silently, so OnFetched never runs for a destroyed
// subscription.
Subscription::~Subscription() { delete fetch_; }

void Subscription::Start() {
  // Later calls are ignored, so the kept copy is loaded and announced once.
  if (started_) return;
  started_ = true;
  const Clock::time_point now = options_.now();
  if (std::optional<CachedCalendar> cached = cache_.Load(address_.Url())) {
    body_ = std::move(cached->body);
    validators_ = cached->validators;
    published_ = PublishedRefreshInterval(View(body_));
    state_.fetchedAt = cached->fetchedAt;
    // Counting from the copy's own fetch time, a copy older than its interval is due at once.
    schedule_.Resumed(cached->fetchedAt, published_, now);
    emit Changed(body_);
  }
  Reschedule();
  emit StateChanged();
}

void Subscription::RefreshNow() {
  if (!started_) Start();
  schedule_.RequestNow(options_.now());
  Reschedule();
}

void Subscription::SetTrustedCertificates(CertificateTrust trust) { trust_ = std::move(trust); }

std::optional<std::chrono::seconds> Subscription::Age() const {
  if (!state_.fetchedAt || body_.isEmpty()) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::seconds>(options_.now() - *state_.fetchedAt);
}

void Subscription::Reschedule() {
  state_.nextRefresh = schedule_.NextDue();
  if (fetch_) return;  // rescheduled when it ends
  const Clock::time_point now = options_.now();
  // Waits are capped at clockCheck so the wall clock is read again: with a fetch due in six hours
  // and the default minute, the timer fires each minute and OnTimer just reschedules.
  const auto wait =
      schedule_.IsDue(now)
          ? std::chrono::milliseconds{0}
          : std::min<std::chrono::milliseconds>(
                std::chrono::duration_cast<std::chrono::milliseconds>(schedule_.NextDue() - now), options_.clockCheck);
  timer_.start(wait);
}

void Subscription::OnTimer() {
  if (schedule_.IsDue(options_.now()))
    Fetch();
  else
    Reschedule();
}

void Subscription::Fetch() {
  if (fetch_) return;
  fetch_ = new BoundedFetch(network_, this);
  connect(fetch_, &BoundedFetch::Finished, this, &Subscription::OnFetched);
  // Validators go only with a body they describe.
  fetch_->Start(
      {address_.Url(), address_.Name(), body_.isEmpty() ? FetchValidators{} : validators_, trust_, options_.limits});
  state_.fetching = true;
  emit StateChanged();
}

// Exceptions end here: this is where Qt calls in, and a failure of ours is
// shown as the subscription's state like any other.
void Subscription::OnFetched(const FetchResult& result) {
  // deleteLater, because this runs inside the fetch's own Finished emission; clearing fetch_ lets
  // Reschedule below start the timer again.
  fetch_->deleteLater();
  fetch_ = nullptr;
  const Clock::time_point now = options_.now();
  state_.fetching = false;
  try {
    Accept(result, now);
  } catch (const std::exception& error) {
    state_.lastError = QStringLiteral("%1: %2").arg(address_.Name(), QString::fromLocal8Bit(error.what()));
    schedule_.Failed(now);
  }
  Reschedule();
  emit StateChanged();
}

QString Subscription::NotKept(const QString& problem) const {
  return tr("%1: the calendar could not be kept for offline use: %2").arg(address_.Name(), problem);
}

void Subscription::Accept(const FetchResult& result, Clock::time_point now) {
  // Every result replaces the refused certificate and clears the last error, so a success removes
  // both.
  state_.refusedHost = result.refusedHost;
  state_.refusedSha256 = result.refusedSha256;
  state_.lastError.clear();

  switch (result.outcome) {
    case FetchResult::Outcome::Failed:
      state_.lastError = result.error;
      schedule_.Failed(now);
      return;

    case FetchResult::Outcome::NotModified: {
      // Servers need not repeat their validators with a 304.
      if (!result.validators.etag.isEmpty()) validators_.etag = result.validators.etag;
      if (!result.validators.lastModified.isEmpty()) validators_.lastModified = result.validators.lastModified;
      state_.fetchedAt = now;
      schedule_.Fetched(now, published_);
      // A problem keeping the copy is reported, yet the fetch still counts as current.
      const QString problem = cache_.Confirm(address_.Url(), body_, validators_, now);
      if (!problem.isEmpty()) state_.lastError = NotKept(problem);
      return;
    }

    case FetchResult::Outcome::Fetched:
      break;
  }

  // A body that is not a calendar, a sign-in page sent with 200 say, is a failure: body,
  // validators and published interval stay.
  if (!LooksLikeCalendar(View(result.body))) {
    state_.lastError = FetchMessages::NotACalendar(address_.Name(), LooksLikeWebPage(View(result.body)));
    schedule_.Failed(now);
    return;
  }
  validators_ = result.validators;
  published_ = PublishedRefreshInterval(View(result.body));
  state_.fetchedAt = now;
  schedule_.Fetched(now, published_);
  const QString problem = cache_.Store(address_.Url(), result.body, validators_, now);
  if (!problem.isEmpty()) state_.lastError = NotKept(problem);
  // Changed fires only when the text differs, so an identical download is not announced.
  if (result.body != body_) {
    body_ = result.body;
    emit Changed(body_);
  }
}
