/*
 * Keeps one copy per subscribed address on disk as two files named by a hash of the address: the
 * body, which Load reads back only while it is no larger than largestBody_, and a JSON side file
 * holding the validators and the fetch time. Store writes the body and then the side file, and
 * Confirm writes the side file alone; both first have Prepare make the folder, and both return the
 * message of anything thrown while writing. Load trusts the side file only when it names the same
 * address and the SHA-256 of the body just read; otherwise it keeps the body with empty validators
 * and dates it by the body file's modification time.
 */
#include "net/SubscriptionCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <exception>

#include "export/AtomicWrite.h"

namespace {

// A side file is a few hundred bytes; anything past this is not ours.
constexpr qint64 kLargestSideFile = 64 * 1024;
// Fetch times outside 1970 to 2200 are not believed: a time read from disk
// must convert to the clock's nanoseconds without overflow.
constexpr qint64 kLatestMilliseconds = 7'258'118'400'000;  // 2200-01-01

// Fully encoded, so one address gives one text, both for the hash in file names and for the match
// against the side file.
QString AddressText(const QUrl& address) { return address.toString(QUrl::FullyEncoded); }

QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Gives nothing for negative or too-late values. The -1 that Load asks for when the side file has
// no integer fetchedAt is refused here, which sends Load to the file's modification time.
std::optional<std::chrono::system_clock::time_point> TimeFromMilliseconds(qint64 ms) {
  if (ms < 0 || ms > kLatestMilliseconds) return std::nullopt;
  return std::chrono::system_clock::time_point{std::chrono::milliseconds{ms}};
}

qint64 MillisecondsOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The whole of a regular file no larger than `largest`, or nothing.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 largest) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > largest) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reads one byte past the limit, so a file that grew after the size check comes back longer than
  // largest and is refused rather than cut short.
  QByteArray bytes = file.read(largest + 1);
  if (bytes.size() > largest) return std::nullopt;
  return bytes;
}

// Header values are bytes; JSON holds text. Latin-1 maps each byte to one
// character and back unchanged.
QString ByteText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
// A missing or non-string value reads as an empty string, so the validator it stands for is empty.
QByteArray TextBytes(const QJsonValue& value) { return value.toString().toLatin1(); }

}  // namespace

SubscriptionCache::SubscriptionCache(QString folder, qint64 largestBody)
    : folder_(std::move(folder)), largestBody_(largestBody) {}

QString SubscriptionCache::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/subscriptions");
}

// Sha256Hex gives 64 hex characters; the first 32 become the name, as in <32 hex digits>.ics, with
// the same name plus .json for the side file.
QString SubscriptionCache::PathOf(const QUrl& address, const char* extension) const {
  // 128 bits of the address's hash: no two subscriptions meet.
  const QString name = QString::fromLatin1(Sha256Hex(AddressText(address).toUtf8()).left(32));
  return QDir(folder_).filePath(name + QLatin1String(extension));
}

QString SubscriptionCache::BodyPath(const QUrl& address) const { return PathOf(address, ".ics"); }

std::optional<CachedCalendar> SubscriptionCache::Load(const QUrl& address) const {
  const QString bodyPath = BodyPath(address);
  // No body file, or one larger than largestBody_, means no copy at all, whatever the side file
  // says.
  std::optional<QByteArray> body = ReadSmallFile(bodyPath, largestBody_);
  if (!body) return std::nullopt;
  CachedCalendar cached;
  cached.body = std::move(*body);

  std::optional<std::chrono::system_clock::time_point> fetchedAt;
  if (const std::optional<QByteArray> side = ReadSmallFile(PathOf(address, ".json"), kLargestSideFile)) {
    const QJsonObject meta = QJsonDocument::fromJson(*side).object();
    // Both checks must hold: the stored address must equal this address's text exactly, and the
    // stored hash must be that of the very bytes just read.
    const bool matches = meta.value(QLatin1String("address")).toString() == AddressText(address) &&
                         meta.value(QLatin1String("bodySha256")).toString().toLatin1() == Sha256Hex(cached.body);
    if (matches) {
      fetchedAt = TimeFromMilliseconds(meta.value(QLatin1String("fetchedAt")).toInteger(-1));
      // Validators are taken only with a believable fetch time, so a side file with a bad time
      // leaves the same state as having no side file.
      if (fetchedAt)
        cached.validators = {TextBytes(meta.value(QLatin1String("etag"))),
                             TextBytes(meta.value(QLatin1String("lastModified")))};
    }
  }
  // If the modification time is also outside the believed range, fetchedAt stays empty and the
  // copy is dated at the clock's epoch.
  if (!fetchedAt) fetchedAt = TimeFromMilliseconds(QFileInfo(bodyPath).lastModified().toMSecsSinceEpoch());
  cached.fetchedAt = fetchedAt.value_or(std::chrono::system_clock::time_point{});
  return cached;
}

// The folder exists and is the user's alone: a private calendar's address
// carries its secret, and its events are the user's.
QString SubscriptionCache::Prepare() const {
  if (!QDir().mkpath(folder_)) return tr("the folder %1 cannot be made").arg(folder_);
  // Owner read, write and search only. This is applied on every call, so a folder that already
  // existed is narrowed too.
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return {};
}

QString SubscriptionCache::WriteSideFile(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                                         TimePoint fetchedAt) const {
  QJsonObject meta;
  meta.insert(QLatin1String("address"), AddressText(address));
  meta.insert(QLatin1String("etag"), ByteText(validators.etag));
  meta.insert(QLatin1String("lastModified"), ByteText(validators.lastModified));
  meta.insert(QLatin1String("fetchedAt"), MillisecondsOf(fetchedAt));
  meta.insert(QLatin1String("bodySha256"), QString::fromLatin1(Sha256Hex(body)));
  // Anything thrown while writing reaches the catch in Store or Confirm, which returns its
  // message.
  OutputFile(QFile::encodeName(PathOf(address, ".json")).toStdString(), "anoteca").Write(QJsonDocument(meta).toJson());
  return {};
}

QString SubscriptionCache::Store(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                                 TimePoint fetchedAt) const {
  try {
    if (QString problem = Prepare(); !problem.isEmpty()) return problem;
    OutputFile(QFile::encodeName(BodyPath(address)).toStdString(), "anoteca").Write(body);
    return WriteSideFile(address, body, validators, fetchedAt);
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  }
}

QString SubscriptionCache::Confirm(const QUrl& address, const QByteArray& body, const FetchValidators& validators,
                                   TimePoint fetchedAt) const {
  try {
    if (QString problem = Prepare(); !problem.isEmpty()) return problem;
    // The kept body is left untouched; only its side file is renewed, with the new validators and
    // time.
    return WriteSideFile(address, body, validators, fetchedAt);
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  }
}

// Failures, including files that never existed, are ignored. Removing the body alone already makes
// Load find nothing.
void SubscriptionCache::Forget(const QUrl& address) const {
  QFile::remove(BodyPath(address));
  QFile::remove(PathOf(address, ".json"));
}
