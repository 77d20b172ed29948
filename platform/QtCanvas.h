#pragma once
// TCanvas on QPainter, for a QImage (a control's off-screen surface) or any
// other paint device. Lines and polygons are drawn aliased, the calendar's
// upright lines and boxes as filled pixel boxes, so that every pixel lands
// where the layout says and a denser surface (a device pixel ratio, an
// export scale) gets whole scaled pixels, not thin lines; text is
// antialiased. The painter opens on first use and stays open until Flush(),
// so a whole paint runs on one QPainter. Texts are drawn from a TextCache,
// which puts exactly the pixels on the surface that drawing them afresh does.

#include <QPainter>
#include <QTransform>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/TextCache.h"

class QPaintDevice;

class QtCanvas final : public TCanvas {
public:
  explicit QtCanvas(QPaintDevice* device = nullptr);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Draws on `device` from now on; ends any painting on the old one.
  void SetDevice(QPaintDevice* device);
  // Ends the open painter, so the device can be shown, saved or replaced.
  void Flush();
  // Maps the control's pixels onto the device for every painter opened from
  // now on; a printed page scales and centres the sheet with it.
  void SetTransform(const QTransform& transform) { transform_ = transform; }
  // Off, every text is shaped afresh as it is drawn or measured; on (the
  // default), shaped texts are kept and reused on raster images.
  void SetTextCache(bool enabled);

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void Polygon(std::span<const TPoint> points) override;

private:
  using FontState = TextCache::FontState;
  using ShapedText = TextCache::ShapedText;

  // The open painter, or null when there is no device to paint on.
  QPainter* Painter();
  bool UsesTextCache() const;
  // The QFont and metrics for Font (its colour aside), made once per font.
  FontState& CurrentFont() { return texts_.Font(Font, device_); }
  // The text's finished cells in these colours; null when copying them
  // would not give what drawing gives.
  const QImage* Cells(const FontState& font, ShapedText& shaped, QRgb color, QRgb background);
  // Shapes and draws the text in place, its cells filled first on a solid brush.
  void DrawAfresh(QPainter& p, const FontState& font, int x, int y, const QString& text, int width);
  void UsePen();

  QPaintDevice* device_ = nullptr;
  QPainter painter_;
  QTransform transform_;
  bool cacheTexts_ = true;
  TextCache texts_;
  // Counts the paintings, each from the painter's opening to Flush().
  std::uint64_t painting_ = 0;
  // The font last handed to the painter, so it is set only when it changes,
  // and the cache's generation it came from.
  const FontState* painterFont_ = nullptr;
  std::uint64_t painterFontGeneration_ = 0;
};
