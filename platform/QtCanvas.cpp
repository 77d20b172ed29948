#include "platform/QtCanvas.h"

#include <QPaintDevice>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/QtColors.h"

namespace {

// QPainter's raster engine works in fixed point; keep coordinates far
// outside any surface but well inside its range. Axis-aligned lines and
// boxes, all the calendar draws, keep their visible part unchanged.
int Tame(int v) { return std::clamp(v, -(1 << 22), 1 << 22); }

// The four corners of an axis-aligned box, taken in turn. Boxes one pixel
// wide are left to QPainter: its XOR outline of them differs in a corner.
bool IsUprightBox(const QPolygon& polygon) {
  if (polygon.size() != 4) return false;
  const QRect box = polygon.boundingRect();  // right and bottom inclusive
  if (box.width() < 3 || box.height() < 2) return false;
  for (qsizetype i = 0; i < 4; ++i) {
    const QPoint a = polygon[i], b = polygon[(i + 1) % 4], c = polygon[(i + 2) % 4];
    const bool corner = (a.x() == box.left() || a.x() == box.right()) && (a.y() == box.top() || a.y() == box.bottom());
    // Each side moves along one axis only, and no corner comes twice.
    if (!corner || a == c || (a.x() != b.x()) == (a.y() != b.y())) return false;
  }
  return true;
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice* device) : device_(device) {}

QtCanvas::~QtCanvas() { Flush(); }

void QtCanvas::SetDevice(QPaintDevice* device) {
  Flush();
  device_ = device;
  texts_.Clear();
}

bool QtCanvas::UsesTextCache() const {
  // Raster images only: printers and vector formats get the text as text.
  // Underlines and strike-outs come out a pixel apart from drawn ones when
  // drawn from a static text, so decorated fonts are drawn afresh.
  return cacheTexts_ && device_ && device_->devType() == QInternal::Image &&
         !(Font.Style & (fsUnderline | fsStrikeOut));
}

void QtCanvas::SetTextCache(bool enabled) {
  cacheTexts_ = enabled;
  texts_.ClearTexts();
}

void QtCanvas::Flush() {
  if (painter_.isActive()) {
    painter_.end();
    ++painting_;
  }
  painterFont_ = nullptr;
}

QPainter* QtCanvas::Painter() {
  if (!painter_.isActive()) {
    if (!device_ || device_->paintingActive() || !painter_.begin(device_)) return nullptr;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setTransform(transform_);
    painterFont_ = nullptr;
  }
  return &painter_;
}

const QImage* QtCanvas::Cells(const FontState& font, ShapedText& shaped, QRgb color, QRgb background) {
  // Copies stand in for drawing only on a plain image at one device pixel
  // per pixel, where text lands on whole pixels whatever its position.
  const auto* target = static_cast<const QImage*>(device_);
  if (target->devicePixelRatio() != 1.0 || !painter_.transform().isIdentity()) return nullptr;
  return texts_.Cells(font, shaped, color, background, *target);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  FontState& font = CurrentFont();
  QPainter* p = Painter();
  if (!p) return;
  if (painterFont_ != &font || painterFontGeneration_ != texts_.Generation()) {
    p->setFont(font.font);
    painterFont_ = &font;
    painterFontGeneration_ = texts_.Generation();
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (UsesTextCache()) {
    ShapedText& shaped = texts_.Shaped(font, text);
    // A text may never come back: within the painting that first draws it,
    // it is only shaped once; a later painting pays for keeping its cells.
    // So the first frame costs no more than drawing without the cache.
    if (!shaped.drawn) {
      shaped.drawn = true;
      shaped.firstPainting = painting_;
    }
    if (Brush.Style == bsSolid) {
      const QRgb color = ColorToRGB(Font.Color) | 0xFF000000u, background = ColorToRGB(Brush.Color) | 0xFF000000u;
      const QImage* cells = shaped.firstPainting != painting_ ? Cells(font, shaped, color, background) : nullptr;
      if (cells) {
        p->drawImage(QPoint(Tame(x), Tame(y)), *cells);
        return;
      }
      p->fillRect(Tame(x), Tame(y), shaped.width, font.metrics.height(), ToQColor(Brush.Color));
    }
    p->setPen(ToQColor(Font.Color));
    // A static text is placed by its top-left corner, as TextOut is.
    p->drawStaticText(QPoint(Tame(x), Tame(y)), shaped.glyphs);
    return;
  }
  const QString s = ToQString(text);
  DrawAfresh(*p, font, x, y, s, font.metrics.horizontalAdvance(s));
}

void QtCanvas::DrawAfresh(QPainter& p, const FontState& font, int x, int y, const QString& text, int width) {
  if (Brush.Style == bsSolid) p.fillRect(Tame(x), Tame(y), width, font.metrics.height(), ToQColor(Brush.Color));
  p.setPen(ToQColor(Font.Color));
  // drawText puts the baseline at the point; the text's top goes to y.
  p.drawText(Tame(x), Tame(y) + font.metrics.ascent(), text);
}

int QtCanvas::TextWidth(std::string_view text) {
  FontState& font = CurrentFont();
  if (UsesTextCache()) return texts_.Shaped(font, text).width;
  return font.metrics.horizontalAdvance(ToQString(text));
}

int QtCanvas::TextHeight(std::string_view) { return CurrentFont().metrics.height(); }

void QtCanvas::FillRect(const TRect& rect) {
  QPainter* p = Painter();
  if (!p || rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const int l = Tame(rect.Left), t = Tame(rect.Top);
  p->fillRect(QRect(l, t, Tame(rect.Right) - l, Tame(rect.Bottom) - t), ToQColor(Brush.Color));
}

void QtCanvas::UsePen() {
  painter_.setCompositionMode(Pen.Mode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_SourceOver);
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(Pen.Width > 1 ? Pen.Width : 0);  // 0: cosmetic, one device pixel
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
}

void QtCanvas::LineTo(int x, int y) {
  const TPoint from{Tame(PenPos.X), Tame(PenPos.Y)};
  PenPos = {x, y};
  const int dx = Tame(x) - from.X, dy = Tame(y) - from.Y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  QPainter* p = Painter();
  if (!p) return;
  UsePen();
  // QPainter draws the end point; ours is left out, so stop one step short
  // (exact for the horizontal and vertical lines the calendar draws).
  const QPoint end(from.X + static_cast<int>(static_cast<long long>(dx) * (steps - 1) / steps),
                   from.Y + static_cast<int>(static_cast<long long>(dy) * (steps - 1) / steps));
  if ((dx == 0 || dy == 0) && Pen.Width <= 1) {
    // A pixel row or column as a filled box: one pixel wide here, and a
    // full scaled pixel wide on a denser surface, where a cosmetic pen
    // would stay one thin device pixel.
    p->fillRect(QRect(QPoint(std::min(from.X, end.x()), std::min(from.Y, end.y())),
                      QPoint(std::max(from.X, end.x()), std::max(from.Y, end.y()))),
                ToQColor(Pen.Color));
    return;
  }
  p->drawLine(QPoint(from.X, from.Y), end);
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  QPainter* p = Painter();
  if (!p) return;
  UsePen();
  QPolygon polygon;
  for (const TPoint& point : points) polygon << QPoint(Tame(point.X), Tame(point.Y));
  if (IsUprightBox(polygon) && Pen.Width <= 1) {
    // The same pixels QPainter fills and outlines (the interior with its top
    // and left edges, then the one-pixel ring), as boxes that stay whole
    // scaled pixels on a denser surface.
    const QRect box = polygon.boundingRect();  // right and bottom inclusive
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    if (Brush.Style == bsSolid) p->fillRect(QRect(l, t, r - l, b - t), ToQColor(Brush.Color));
    const QColor pen = ToQColor(Pen.Color);
    p->fillRect(QRect(l, t, r - l + 1, 1), pen);
    p->fillRect(QRect(l, b, r - l + 1, 1), pen);
    p->fillRect(QRect(l, t + 1, 1, b - t - 1), pen);
    p->fillRect(QRect(r, t + 1, 1, b - t - 1), pen);
    return;
  }
  p->setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
  p->drawPolygon(polygon);
  p->setBrush(Qt::NoBrush);
}
