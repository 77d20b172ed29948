#pragma once
// Hosts a window-less control off screen, for export. The control paints
// into an image at a chosen pixel density, its layout staying in its own
// pixels, or once onto any other paint device (a PDF page) through a
// transform. Nothing is ever showing, so property changes only schedule a
// paint; Render runs it, and an error from Paint reaches Render's caller.
//
// The image may keep a band above the control, in the control's colour, for
// the caller to draw in (a heading): the control paints straight into the
// rows below it, so a sheet with a heading costs one image, not two.

#include <QImage>
#include <QTransform>

#include "platform/GraphicControl.h"
#include "platform/PictureLimits.h"
#include "platform/QtCanvas.h"

class QPaintDevice;

class ImageHost final : public IControlHost {
public:
  // pixelScale: device pixels per control pixel, 1 or more; bandAbove: the
  // rows kept above the control, in control pixels.
  ImageHost(TGraphicControl& control, int pixelScale, int bandAbove = 0);
  ~ImageHost() override;
  ImageHost(const ImageHost&) = delete;
  ImageHost& operator=(const ImageHost&) = delete;

  // Paints until the control's size holds still (a paint may resize the
  // control, and the image follows), then returns the image, band and all,
  // its device pixel ratio set to the scale. Throws what Paint throws, and
  // std::runtime_error when the image would be too large to make.
  const QImage& Render();
  // Render, then hands the image over, so the caller may draw on it without
  // a copy; the host makes a new one should it paint again.
  QImage TakeImage();
  // Paints the control once on `device`, its pixels mapped by `transform`.
  // Render first, so the size the transform was made for holds.
  void RenderOn(QPaintDevice& device, const QTransform& transform);

  // The most device pixels an image may have.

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
  const int band_;  // control px
  QImage page_;     // the whole image, band included
  QImage image_;    // the control's rows of page_, sharing its pixels
  QtCanvas canvas_;
  bool dirty_ = true;
};
