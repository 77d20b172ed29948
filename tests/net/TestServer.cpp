#include "tests/net/TestServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslCertificate>
#include <QStandardPaths>
#include <stdexcept>

#include "net/CertificateTrust.h"

TestServer::TestServer(const QString& script, const QStringList& options) : script_(script) {
  if (!folder_.isValid()) throw std::runtime_error("no temporary folder for the server");
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) throw std::runtime_error("python3 is not on PATH");
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(python, QStringList{QStringLiteral(ANOTECA_NET_SCRIPTS "/") + script, folder_.path()} + options);
}

quint16 TestServer::Port() const {
  if (port_ != 0) return port_;
  // A loaded machine makes openssl and Python slow to start: generous.
  const QDeadlineTimer deadline(20'000);
  QByteArray said;
  while (!said.contains('\n') && !deadline.hasExpired()) {
    if (!process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    said += process_.readAll();
  }
  if (!said.startsWith("port "))
    throw std::runtime_error("the test server " + script_.toStdString() + " did not start: " + said.toStdString());
  port_ = static_cast<quint16>(said.mid(5).trimmed().toUInt());
  return port_;
}

TestServer::~TestServer() { Stop(); }

void TestServer::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(10'000);
}

QUrl TestServer::Url(const QString& path) const {
  return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(QString::number(Port()), path));
}

QByteArray TestServer::CertificateSha256() const {
  Port();  // the certificate is made before the server listens
  const QList<QSslCertificate> certificates = QSslCertificate::fromPath(folder_.filePath(QStringLiteral("cert.pem")));
  return certificates.isEmpty() ? QByteArray() : Sha256Of(certificates.front());
}

QStringList TestServer::Log() const {
  QFile log(folder_.filePath(QStringLiteral("requests.log")));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestServer::WriteFile(const QString& name, const QByteArray& bytes) const {
  QFile file(folder_.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write the server's " + name.toStdString());
}
