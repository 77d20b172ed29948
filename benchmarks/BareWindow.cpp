// One empty window of the main window's client size, and nothing else: what
// any Qt program pays to show its first frame. With --label the window also
// shows one line of text, which is what any Qt program pays once it draws
// text at all (the font database and the first font).

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(604, 370);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("Ano:"), &window);
    label->move(8, 348);
  }
  window.show();
  return QApplication::exec();
}
