#pragma once
// Hosts a window-less control off screen, for export. The control paints
// into an image at a chosen pixel density, its layout staying in its own
// pixels, or once onto any other paint device (a PDF page) through a
// transform. Nothing is ever showing, so property changes only schedule a
// paint; Render runs it, and an error from Paint reaches Render's caller.

#include <QImage>
#include <QTransform>

#include "platform/GraphicControl.h"
#include "platform/PictureLimits.h"
#include "platform/QtCanvas.h"

class QPaintDevice;

class ImageHost final : public IControlHost {
public:
  // pixelScale: device pixels per control pixel, 1 or more.
  ImageHost(TGraphicControl& control, int pixelScale);
  ~ImageHost() override;
  ImageHost(const ImageHost&) = delete;
  ImageHost& operator=(const ImageHost&) = delete;

  // Paints until the control's size holds still (a paint may resize the
  // control, and the image follows), then returns the image, its device
  // pixel ratio set to the scale. Throws what Paint throws, and
  // std::runtime_error when the image would be too large to make.
  const QImage& Render();
  // Paints the control once on `device`, its pixels mapped by `transform`.
  // Render first, so the size the transform was made for holds.
  void RenderOn(QPaintDevice& device, const QTransform& transform);

  // The most device pixels an image may have.
  static constexpr long long kMaxPixels = kMaxPicturePixels;

private:
  TCanvas& HostCanvas() override { return canvas_; }
  bool Showing() const override { return false; }
  void PaintNow() override;
  void ScheduleRepaint() override { dirty_ = true; }
  void BoundsChanged() override { dirty_ = true; }

  // Makes the image the control's size at the scale, when it is not.
  void FollowControl();

  TGraphicControl& control_;
  const int scale_;
  QImage image_;
  QtCanvas canvas_;
  bool dirty_ = true;
};
