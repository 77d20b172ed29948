#include "platform/ControlHost.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ControlSurface.h"
#include "platform/ErrorReport.h"

namespace {

int ToInt(double v) {
  return static_cast<int>(std::clamp(std::floor(v), double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

TShiftState ShiftOf(const QMouseEvent& event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons held = event.buttons();
  if (held & Qt::LeftButton) shift |= ssLeft;
  if (held & Qt::RightButton) shift |= ssRight;
  if (held & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

bool ButtonOf(const QMouseEvent& event, TMouseButton& button) {
  switch (event.button()) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

}  // namespace

namespace {

constexpr std::chrono::milliseconds kDateCheckInterval = std::chrono::minutes(1);

// A window's background as a colour value (red in the low byte).
TColor ColorOf(const QColor& color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

}  // namespace

ControlHost::ControlHost(QWidget* parent, std::unique_ptr<TGraphicControl> control)
    : QWidget(parent), control_(std::move(control)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the control paints every pixel itself
  dateCheck_.setInterval(kDateCheckInterval);
  connect(&dateCheck_, &QTimer::timeout, this, [this] { FollowToday(); });
  // The control starts on its parent's background; a form passes later
  // changes of its colour on itself.
  // A form also keeps the colour value it was given (a system colour stays
  // one), which the palette's plain RGB would lose.
  if (parent) {
    const QVariant designed = parent->property("TColor");
    control_->ParentColorChanged(designed.isValid() ? designed.value<TColor>()
                                                    : ColorOf(parent->palette().color(QPalette::Window)));
  }
  control_->AttachHost(this);
  if (!control_->Visible()) hide();
  if (!control_->Enabled()) setEnabled(false);
  FollowControl();
}

ControlHost::~ControlHost() {
  canvas_.Flush();
  control_->AttachHost(nullptr);
}

bool ControlHost::Showing() const { return isVisible(); }

void ControlHost::PaintNow() {
  if (painting_) return;
  KeepImage();
  update();  // shows whatever the paint drew, whether it ends or throws
  RunPaint();
}

void ControlHost::RunPaint() {
  painting_ = true;
  dirty_ = false;
  // Read before the paint: should midnight pass during it, the next look
  // at the date paints once more rather than never.
  paintedDate_ = control_->Today();
  const auto finish = [this] {
    canvas_.Flush();
    painting_ = false;
    if (boundsPending_) FollowControl();
  };
  try {
    control_->Paint();
  } catch (...) {
    lastPaintFailed_ = true;
    finish();
    throw;
  }
  lastPaintFailed_ = false;
  finish();
}

void ControlHost::GuardedPaint() {
  const bool repeatsFailure = lastPaintFailed_;
  GuardedCall([&] {
    try {
      RunPaint();
    } catch (...) {
      if (!repeatsFailure) throw;
    }
  });
}

void ControlHost::ScheduleRepaint() {
  dirty_ = true;
  update();
}

void ControlHost::BoundsChanged() {
  // A paint may resize its control; the image it draws on stays until it ends.
  if (painting_) boundsPending_ = true;
  else FollowControl();
}

void ControlHost::FollowControl() {
  boundsPending_ = false;
  const QRect bounds(control_->Left(), control_->Top(), std::max(control_->Width(), 0),
                     std::max(control_->Height(), 0));
  if (geometry() != bounds) setGeometry(bounds);
  const qreal ratio = devicePixelRatioF();
  if (!image_.isNull() && (image_.size() != ImageSize() || image_.devicePixelRatio() != ratio))
    ReplaceControlSurface(canvas_, image_, ImageSize(), ratio, control_->Color());
  ScheduleRepaint();
}

QSize ControlHost::ImageSize() const { return size().expandedTo(QSize(1, 1)) * devicePixelRatioF(); }

bool ControlHost::KeepImage() {
  if (!image_.isNull()) return false;
  ReplaceControlSurface(canvas_, image_, ImageSize(), devicePixelRatioF(), control_->Color());
  dirty_ = true;
  return true;
}

void ControlHost::PaintNewImage() {
  if (KeepImage() && !painting_ && control_->Visible()) GuardedPaint();
}

const QImage& ControlHost::Image() {
  PaintNewImage();
  return image_;
}

void ControlHost::PaintIfPending() {
  KeepImage();
  if (!dirty_ || painting_ || !control_->Visible()) return;
  update();
  GuardedPaint();
}

void ControlHost::PaintOnWindow() {
  if (painting_) return;
  canvas_.SetDevice(this);
  GuardedPaint();
  canvas_.SetDevice(nullptr);
}

std::chrono::milliseconds ControlHost::DateCheckInterval() const { return dateCheck_.intervalAsDuration(); }

void ControlHost::SetDateCheckInterval(std::chrono::milliseconds interval) { dateCheck_.setInterval(interval); }

void ControlHost::FollowToday() {
  GuardedCall([this] {
    if (!dirty_ && control_->Today() != paintedDate_) ScheduleRepaint();
  });
}

void ControlHost::showEvent(QShowEvent* event) {
  dateCheck_.start();
  QWidget::showEvent(event);
}

void ControlHost::hideEvent(QHideEvent* event) {
  dateCheck_.stop();
  QWidget::hideEvent(event);
}

void ControlHost::paintEvent(QPaintEvent* event) {
  if (image_.isNull()) {
    PaintOnWindow();  // which reads today afresh
    return;
  }
  FollowToday();
  if (dirty_ && !painting_ && control_->Visible()) GuardedPaint();
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                                                  QSizeF(event->rect().size()) * image_.devicePixelRatio()));
}

template <typename F>
void ControlHost::Dispatch(F&& hook) {
  // The marker is XOR'ed onto the picture, so the picture must be kept.
  PaintNewImage();
  // An event's handler may delete this widget, and the control with it (a
  // dialog closed by a click on a day): nothing of either is touched after.
  const QPointer<ControlHost> alive(this);
  GuardedCall([&] { hook(alive); });
  if (!alive) return;
  canvas_.Flush();
  update();
}

void ControlHost::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(*event, button)) return;
  if (button == mbLeft) plainLeftPress_ = true;
  const int x = ToInt(event->position().x()), y = ToInt(event->position().y());
  Dispatch([&](const QPointer<ControlHost>&) { control_->MouseDown(button, ShiftOf(*event), x, y); });
}

void ControlHost::mouseDoubleClickEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(*event, button)) return;
  // The second press of a double click: DblClick first, then the press
  // itself, and its release makes no click.
  if (button == mbLeft) plainLeftPress_ = false;
  const int x = ToInt(event->position().x()), y = ToInt(event->position().y());
  Dispatch([&](const QPointer<ControlHost>& alive) {
    if (button == mbLeft) control_->DblClick();
    if (alive) control_->MouseDown(button, ShiftOf(*event) | ssDouble, x, y);
  });
}

void ControlHost::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(*event, button)) return;
  const int x = ToInt(event->position().x()), y = ToInt(event->position().y());
  const bool click = button == mbLeft && plainLeftPress_ && rect().contains(x, y);
  if (button == mbLeft) plainLeftPress_ = false;
  Dispatch([&](const QPointer<ControlHost>& alive) {
    if (click) control_->Click();
    if (alive) control_->MouseUp(button, ShiftOf(*event), x, y);
  });
}

void ControlHost::changeEvent(QEvent* event) {
  // A move to a screen of another density redraws the image at that density.
  if (event->type() == QEvent::ScreenChangeInternal)
    FollowControl();
  QWidget::changeEvent(event);
}
