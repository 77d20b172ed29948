#pragma once
// A control without a window of its own. It paints on a canvas lent by its
// host and receives mouse calls from it; the host (ControlHost on Qt, or a
// test double) decides when a paint happens and owns the drawing surface.

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Dates.h"
#include "platform/Graphics.h"

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum TShiftFlag : std::uint8_t {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = std::uint8_t;  // a set of TShiftFlag values

// What a control needs of whoever shows it.
class IControlHost {
public:
  virtual ~IControlHost() = default;
  virtual TCanvas& HostCanvas() = 0;
  // True while the control is on screen, so a paint can be shown at once.
  virtual bool Showing() const = 0;
  // Paints the control now; an exception from Paint reaches the caller.
  virtual void PaintNow() = 0;
  // Marks the control for painting at the next opportunity.
  virtual void ScheduleRepaint() = 0;
  // The control's position or size changed: the host follows it and
  // schedules a paint of the new rectangle.
  virtual void BoundsChanged() = 0;
  // Visible or Enabled changed: a hidden control is not shown, a disabled
  // one gets no mouse events.
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
};

class TGraphicControl : public TObject {
public:
  TGraphicControl() = default;
  TGraphicControl(const TGraphicControl&) = delete;
  TGraphicControl& operator=(const TGraphicControl&) = delete;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Nothing happens when nothing changes; otherwise the new bounds hold at
  // once and the host repaints.
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
  void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }

  TColor Color() const { return FColor; }
  // An explicit colour stops the control from following its parent's.
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  // Called by the parent: a control that follows the parent's colour takes it.
  void ParentColorChanged(TColor parentColor);

  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);

  // Whether the control shows its hint, following the parent's setting (a
  // form's is off) until one is assigned. Nothing here has a hint to show:
  // the property is kept for owners that set it.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool showHint);
  bool ParentShowHint() const { return FParentShowHint; }
  // Called by the parent: a control that follows the parent's setting takes it.
  void ParentShowHintChanged(bool parentShowHint);

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);

  // The host's canvas; null while the control has no host.
  TCanvas* Canvas() const { return host_ ? &host_->HostCanvas() : nullptr; }
  IControlHost* Host() const { return host_; }
  void AttachHost(IControlHost* host) { host_ = host; }

  // The day the control draws as today, as Date() gives it: from the
  // process's clock unless the control is given a clock of its own, so that
  // one control can show another day without moving the others'. Its host
  // repaints when the day changes.
  TDateTime Today() const;
  // `now` gives the date and time as Now() does; an empty function follows
  // the process's clock again. Schedules a paint.
  void UseClock(std::function<TDateTime()> now);

  // Paints at once when showing (errors pass to the caller); otherwise the
  // paint waits until the host asks for one.
  void Refresh();
  // Only schedules a paint.
  void Invalidate();

  virtual void Paint() {}

  // Mouse hooks, called by the host in this order for a left click: MouseDown,
  // Click, MouseUp; for a double click's second press: DblClick, MouseDown
  // with ssDouble, MouseUp.
  virtual void MouseDown(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
  virtual void MouseUp(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
  virtual void Click() {}
  virtual void DblClick() {}

protected:
  TFont& MutableFont() { return FFont; }

private:
  IControlHost* host_ = nullptr;
  std::function<TDateTime()> clock_;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;  // px, in the parent
  TColor FColor = clWindow;
  bool FParentColor = true;
  TFont FFont;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FVisible = true;
  bool FEnabled = true;
};
