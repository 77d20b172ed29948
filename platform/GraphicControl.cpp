/*
 * Keeps a window-less control's bounds, colour, font, hint setting, visibility and clock, and
 * passes changes on to its host. Each setter returns early when the value is unchanged. Otherwise
 * it stores the value, then reports bounds, visibility or enabling to the host, or schedules a
 * repaint through Invalidate. Without a host, only the stored values change.
 */
#include "platform/GraphicControl.h"

#include <cmath>
#include <utility>

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (host_) host_->BoundsChanged();
}

void TGraphicControl::SetColor(TColor color) {
  // Cleared even when the colour is unchanged, so later ParentColorChanged calls no longer
  // override it.
  FParentColor = false;
  if (color == FColor) return;
  FColor = color;
  Invalidate();
}

void TGraphicControl::ParentColorChanged(TColor parentColor) {
  if (!FParentColor || parentColor == FColor) return;
  FColor = parentColor;
  Invalidate();
}

void TGraphicControl::SetShowHint(bool showHint) {
  FParentShowHint = false;
  FShowHint = showHint;
}

void TGraphicControl::ParentShowHintChanged(bool parentShowHint) {
  if (FParentShowHint) FShowHint = parentShowHint;
}

// floor drops the time of day from the clock's value, so 45000.75 gives 45000.
TDateTime TGraphicControl::Today() const { return clock_ ? std::floor(clock_()) : Date(); }

void TGraphicControl::UseClock(std::function<TDateTime()> now) {
  clock_ = std::move(now);
  Invalidate();
}

void TGraphicControl::SetFont(const TFont& font) {
  if (font == FFont) return;
  FFont = font;
  Invalidate();
}

void TGraphicControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (host_) host_->VisibleChanged();
  Invalidate();
}

void TGraphicControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (host_) host_->EnabledChanged();
}

void TGraphicControl::Refresh() {
  if (host_ && FVisible && host_->Showing()) host_->PaintNow();
  else Invalidate();
}

void TGraphicControl::Invalidate() {
  if (host_) host_->ScheduleRepaint();
}
