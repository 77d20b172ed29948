// Writes a blank PNG of the calendar's size: what any Qt program pays to
// start, draw nothing and save a picture. Usage: anoteca_blank_png OUT.png

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  QImage image(596, 336, QImage::Format_RGB32);
  image.fill(Qt::lightGray);
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
