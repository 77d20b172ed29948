#pragma once
// The Qt widget that shows a window-less control. It owns the control and,
// once the control draws outside a paint (the XOR selection marker under the
// mouse, a paint a property change asks for), an off-screen image that is
// the control's canvas surface from then on: Paint and the marker draw into
// it at any moment, and the widget shows it. Until then the control paints
// straight onto the window in Qt's paint events, so the first frame pays
// neither for a second window-sized image nor for a copy of it. Qt's paint,
// mouse and palette events reach the control here, always through
// GuardedCall so that no error crosses Qt's event loop. The control starts
// on the background of the widget it is placed on.
//
// The kept image is shown for an expose only while it is current: a paint
// draws today's date into it, so a new day (midnight, the clock or the time
// zone changed, the machine woke up) repaints, found by a look at the date
// once a minute while the control is on screen.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/Dates.h"

#include "platform/GraphicControl.h"
#include "platform/QtCanvas.h"

class ControlHost final : public QWidget, private IControlHost {
public:
  ControlHost(QWidget* parent, std::unique_ptr<TGraphicControl> control);
  ~ControlHost() override;

  TGraphicControl& Control() { return *control_; }
  // The control's picture on its kept image, at the screen's pixel density;
  // the image is made and painted now if the control has only been painted
  // on the window so far.
  const QImage& Image();
  // True while a paint is scheduled and has not run yet.
  bool PaintPending() const { return dirty_; }
  // Runs a scheduled paint into the kept image now, reporting its error as
  // Qt's paint would.
  void PaintIfPending();

  // How often the host looks whether the date has changed since its paint;
  // a minute unless a test asks for less.
  std::chrono::milliseconds DateCheckInterval() const;
  void SetDateCheckInterval(std::chrono::milliseconds interval);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  // IControlHost
  TCanvas& HostCanvas() override { return canvas_; }
  bool Showing() const override;
  void PaintNow() override;
  void ScheduleRepaint() override;
  void BoundsChanged() override;
  void VisibleChanged() override { setVisible(control_->Visible()); }
  void EnabledChanged() override { setEnabled(control_->Enabled()); }

  // Follows the control's bounds and the screen's density with the widget
  // and the image.
  void FollowControl();
  // The image in device pixels for the widget's size and density.
  QSize ImageSize() const;
  // Makes the kept image if there is none yet, to be painted; true when made.
  bool KeepImage();
  // Paints the control on the window itself, for a paint event while there
  // is no kept image.
  void PaintOnWindow();
  // Makes the kept image if there is none yet and paints the control into it.
  void PaintNewImage();
  // Runs the control's Paint on the canvas as it is pointed.
  void RunPaint();
  // RunPaint, its error reported as Qt's paint would report it.
  void GuardedPaint();
  // Runs a mouse hook, then shows whatever it drew. The hook is given a
  // pointer to this widget that turns null should a handler delete it.
  template <typename F>
  void Dispatch(F&& hook);
  // Schedules a paint when the kept image shows another day as today.
  void FollowToday();

  std::unique_ptr<TGraphicControl> control_;
  QImage image_;  // null until the control first draws outside a paint event
  QtCanvas canvas_;
  bool dirty_ = true;
  bool painting_ = false;
  bool boundsPending_ = false;
  // A paint that only repeats the last one (an expose, a settling size, a
  // new day) reports no failure when the last paint failed too: the error
  // box would otherwise come back every time it closes. A property change
  // paints through PaintNow, and its failure always reaches the setter.
  bool lastPaintFailed_ = false;
  TDateTime paintedDate_ = 0.0;  // today as of the last paint
  QTimer dateCheck_;
  // The left button went down in a single press (not a double click's
  // second), so its release may make a click.
  bool plainLeftPress_ = false;
};
