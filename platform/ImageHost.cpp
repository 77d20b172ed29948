#include "platform/ImageHost.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ControlSurface.h"

namespace {

// A calendar settles at its second paint; more than this means it never will.
constexpr int kMaxPaints = 4;

}  // namespace

ImageHost::ImageHost(TGraphicControl& control, int pixelScale, int bandAbove)
    : control_(control), scale_(std::max(pixelScale, 1)), band_(std::max(bandAbove, 0)) {
  control_.AttachHost(this);
}

ImageHost::~ImageHost() {
  canvas_.Flush();
  control_.AttachHost(nullptr);
}

void ImageHost::FollowControl() {
  const std::int64_t width = std::int64_t{std::max(control_.Width(), 1)} * scale_;    // device px
  const std::int64_t height = std::int64_t{std::max(control_.Height(), 1)} * scale_;  // device px
  if (!page_.isNull() && image_.width() == width && image_.height() == height) return;
  const std::int64_t band = std::int64_t{band_} * scale_;  // device px
  if (!PictureFits(width, height + band))
    throw std::runtime_error("the image would be " + std::to_string(width) + " x " + std::to_string(height + band) +
                             " pixels, more than an export can hold");
  ReplaceControlSurface(canvas_, page_, QSize(static_cast<int>(width), static_cast<int>(height + band)), scale_,
                        control_.Color());
  if (page_.isNull()) throw std::runtime_error("not enough memory for the image");
  // The control's rows, as an image of their own over the page's pixels
  // (page_ is not shared here, so scanLine does not copy it).
  canvas_.SetDevice(nullptr);
  image_ = QImage(page_.scanLine(static_cast<int>(band)), static_cast<int>(width), static_cast<int>(height),
                  page_.bytesPerLine(), page_.format());
  image_.setDevicePixelRatio(scale_);
  canvas_.SetDevice(&image_);
}

void ImageHost::PaintNow() {
  dirty_ = false;
  // The painter is ended however Paint leaves, so the image stays usable.
  struct FlushOnExit {
    QtCanvas& canvas;
    ~FlushOnExit() { canvas.Flush(); }
  } flush{canvas_};
  control_.Paint();
}

const QImage& ImageHost::Render() {
  for (int paints = 0; dirty_ || page_.isNull(); ++paints) {
    if (paints == kMaxPaints) throw std::runtime_error("the control's size does not settle");
    FollowControl();
    PaintNow();
  }
  return page_;
}

QImage ImageHost::TakeImage() {
  Render();
  canvas_.SetDevice(nullptr);
  image_ = QImage();
  dirty_ = true;
  return std::move(page_);
}

void ImageHost::RenderOn(QPaintDevice& device, const QTransform& transform) {
  canvas_.SetDevice(&device);
  canvas_.SetTransform(transform);
  struct BackToImage {
    ImageHost& host;
    ~BackToImage() {
      host.canvas_.SetDevice(&host.image_);
      host.canvas_.SetTransform(QTransform());
    }
  } back{*this};
  PaintNow();
}
