// main() for the subscription engine's tests: a QCoreApplication for the
// event loop the network runs on; no display is needed.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("anoteca"));
  QCoreApplication::setApplicationName(QStringLiteral("anoteca-net-test"));
  return RUN_ALL_TESTS();
}
