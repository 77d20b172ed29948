#pragma once
// One of the Python servers of tests/net, run for a test: started in a
// temporary folder of its own, on the free port it reports, and stopped
// when the object goes. Several start side by side: the first question that
// needs the server waits for it to listen.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class TestServer final {
public:
  // Starts tests/net/`script` with the folder and `options`.
  explicit TestServer(const QString& script, const QStringList& options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Throw std::runtime_error when the server reports no port within 20 s.
  QUrl Url(const QString& path) const;
  quint16 Port() const;
  QString Folder() const { return folder_.path(); }
  // The SHA-256 of the certificate the server presents, read from its file.
  QByteArray CertificateSha256() const;
  // Lines of the server's requests.log so far.
  QStringList Log() const;
  void WriteFile(const QString& name, const QByteArray& bytes) const;
  // Ends the server; its port then refuses connections.
  void Stop();

private:
  QString script_;
  QTemporaryDir folder_;
  mutable QProcess process_;
  mutable quint16 port_ = 0;
};
