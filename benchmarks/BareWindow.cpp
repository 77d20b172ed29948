// One empty window of the main window's client size, and nothing else: what
// any Qt program pays to show its first frame.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(604, 370);
  window.show();
  return QApplication::exec();
}
