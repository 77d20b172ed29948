#pragma once
// TCanvas on QPainter, for a QImage (a control's off-screen surface) or any
// other paint device. Lines and polygons are drawn aliased with a one-pixel
// cosmetic pen so that every pixel lands where the layout says; text is
// antialiased. The painter opens on first use and stays open until Flush(),
// so a whole paint runs on one QPainter.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <optional>

#include "platform/Canvas.h"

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

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void Polygon(std::span<const TPoint> points) override;

private:
  // The open painter, or null when there is no device to paint on.
  QPainter* Painter();
  // Brings the cached QFont and its metrics in line with Font.
  const QFontMetrics& Metrics();
  void UsePen();

  QPaintDevice* device_ = nullptr;
  QPainter painter_;
  std::optional<TFont> cachedFont_;
  QFont qfont_;
  std::optional<QFontMetrics> metrics_;
};
