#pragma once
// The Qt widget that shows a window-less control. It owns the control and an
// off-screen image that is the control's canvas surface: Paint and the XOR
// selection marker draw into the image at any moment, and the widget shows
// it. Qt's paint, mouse and palette events reach the control here, always
// through GuardedCall so that no error crosses Qt's event loop.

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/GraphicControl.h"
#include "platform/QtCanvas.h"

class ControlHost final : public QWidget, private IControlHost {
public:
  ControlHost(QWidget* parent, std::unique_ptr<TGraphicControl> control);
  ~ControlHost() override;

  TGraphicControl& Control() { return *control_; }
  // The control's surface as last drawn, at the screen's pixel density.
  const QImage& Image() const { return image_; }
  // True while a paint is scheduled and has not run yet.
  bool PaintPending() const { return dirty_; }
  // Runs a scheduled paint now, reporting its error as Qt's paint would.
  void PaintIfPending();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // IControlHost
  TCanvas& HostCanvas() override { return canvas_; }
  bool Showing() const override;
  void PaintNow() override;
  void ScheduleRepaint() override;
  void BoundsChanged() override;

  // Follows the control's bounds and the screen's density with the widget
  // and the image.
  void FollowControl();
  // Runs a mouse hook, then shows whatever it drew.
  template <typename F>
  void Dispatch(F&& hook);

  std::unique_ptr<TGraphicControl> control_;
  QImage image_;
  QtCanvas canvas_;
  bool dirty_ = true;
  bool painting_ = false;
  bool boundsPending_ = false;
  // A failing paint is reported once; the failure holds until a paint succeeds.
  bool failing_ = false;
  // The left button went down in a single press (not a double click's
  // second), so its release may make a click.
  bool plainLeftPress_ = false;
};
