// QtCanvas draws upright lines and boxes as filled pixel boxes, so that a
// denser surface gets whole scaled pixels. At one device pixel per pixel
// that must change nothing: the pixels are QPainter's own aliased line and
// polygon, in copy and in XOR mode, on any background.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <vector>

#include "platform/QtCanvas.h"

namespace {

QImage Noise() {
  QImage image(24, 24, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, 0xFF000000 | random.generate());
  return image;
}

// QPainter as the canvas used it before: aliased, one-pixel cosmetic pen.
QPainter& Classic(QPainter& painter, bool xorMode) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(xorMode ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
  QPen pen(QColor(0x80, 0x80, 0x80));
  pen.setWidth(0);
  painter.setPen(pen);
  return painter;
}

void UseCanvasPen(QtCanvas& canvas, bool xorMode) {
  canvas.Pen.Color = clGray;
  canvas.Pen.Mode = xorMode ? pmXor : pmCopy;
  canvas.Brush.SetColor(clBtnFace);
}

TEST(CanvasBlocks, BoxesAreQPaintersPolygonsPixelForPixel) {
  for (const bool xorMode : {false, true})
    for (const int width : {1, 2, 5})
      for (const int height : {1, 3, 6}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << (xorMode ? " XOR" : " copy"));
        const TPoint box[4] = {{4, 5}, {4 + width, 5}, {4 + width, 5 + height}, {4, 5 + height}};
        QImage expected = Noise();
        {
          QPainter painter(&expected);
          Classic(painter, xorMode).setBrush(QColor::fromRgb(ColorToRGB(clBtnFace)));
          painter.drawPolygon(QPolygon({QPoint(4, 5), QPoint(4 + width, 5), QPoint(4 + width, 5 + height),
                                        QPoint(4, 5 + height)}));
        }
        QImage drawn = Noise();
        {
          QtCanvas canvas(&drawn);
          UseCanvasPen(canvas, xorMode);
          canvas.Polygon(box);
        }
        EXPECT_TRUE(drawn == expected);
      }
}

TEST(CanvasBlocks, UprightLinesAreQPaintersLinesPixelForPixel) {
  struct Line {
    QPoint from, to;  // `to` is left out, as LineTo does
  };
  for (const bool xorMode : {false, true})
    for (const Line line : {Line{{3, 4}, {15, 4}}, Line{{15, 9}, {3, 9}}, Line{{6, 2}, {6, 20}}, Line{{8, 20}, {8, 1}},
                            Line{{5, 5}, {6, 5}}}) {
      SCOPED_TRACE(testing::Message() << line.from.x() << "," << line.from.y() << " to " << line.to.x() << ","
                                      << line.to.y());
      QImage expected = Noise();
      {
        QPainter painter(&expected);
        const QPoint step((line.to.x() > line.from.x()) - (line.to.x() < line.from.x()),
                          (line.to.y() > line.from.y()) - (line.to.y() < line.from.y()));
        Classic(painter, xorMode).drawLine(line.from, line.to - step);
      }
      QImage drawn = Noise();
      {
        QtCanvas canvas(&drawn);
        UseCanvasPen(canvas, xorMode);
        canvas.MoveTo(line.from.x(), line.from.y());
        canvas.LineTo(line.to.x(), line.to.y());
      }
      EXPECT_TRUE(drawn == expected);
    }
}

}  // namespace
