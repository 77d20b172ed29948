#include "platform/QtCanvas.h"

#include <QPaintDevice>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Fonts.h"

namespace {

QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToRGB(color)); }

// QPainter's raster engine works in fixed point; keep coordinates far
// outside any surface but well inside its range. Axis-aligned lines and
// boxes, all the calendar draws, keep their visible part unchanged.
int Tame(int v) { return std::clamp(v, -(1 << 22), 1 << 22); }

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice* device) : device_(device) {}

QtCanvas::~QtCanvas() { Flush(); }

void QtCanvas::SetDevice(QPaintDevice* device) {
  Flush();
  device_ = device;
  metrics_.reset();
  cachedFont_.reset();
}

void QtCanvas::Flush() {
  if (painter_.isActive()) painter_.end();
}

QPainter* QtCanvas::Painter() {
  if (!painter_.isActive()) {
    if (!device_ || device_->paintingActive() || !painter_.begin(device_)) return nullptr;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
  }
  return &painter_;
}

const QFontMetrics& QtCanvas::Metrics() {
  if (!metrics_ || !cachedFont_ || !(*cachedFont_ == Font)) {
    cachedFont_ = Font;
    qfont_ = ToQFont(Font);
    metrics_.emplace(qfont_, device_);
  }
  return *metrics_;
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const QFontMetrics& metrics = Metrics();
  QPainter* p = Painter();
  if (!p) return;
  const QString s = ToQString(text);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Brush.Style == bsSolid)
    p->fillRect(Tame(x), Tame(y), metrics.horizontalAdvance(s), metrics.height(), ToQColor(Brush.Color));
  p->setFont(qfont_);
  p->setPen(ToQColor(Font.Color));
  // drawText puts the baseline at the point; the text's top goes to y.
  p->drawText(Tame(x), Tame(y) + metrics.ascent(), s);
}

int QtCanvas::TextWidth(std::string_view text) { return Metrics().horizontalAdvance(ToQString(text)); }

int QtCanvas::TextHeight(std::string_view) { return Metrics().height(); }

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
  p->drawLine(QPoint(from.X, from.Y), end);
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  QPainter* p = Painter();
  if (!p) return;
  UsePen();
  p->setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
  QPolygon polygon;
  for (const TPoint& point : points) polygon << QPoint(Tame(point.X), Tame(point.Y));
  p->drawPolygon(polygon);
  p->setBrush(Qt::NoBrush);
}
