#pragma once
// A host for a control under test: it lends a recording canvas, paints
// synchronously when asked, and counts what the control asked of it. Size
// changes schedule one more paint, as a real host does.

#include "platform/GraphicControl.h"
#include "tests/support/RecordingCanvas.h"

class TestHost final : public IControlHost {
public:
  explicit TestHost(TGraphicControl& control, bool startsShowing = true);
  ~TestHost() override;

  RecordingCanvas canvas;
  bool showing = true;
  int paints = 0;             // paints run, through PaintNow or RunPending
  int scheduled = 0;          // ScheduleRepaint calls
  int boundsChanges = 0;      // BoundsChanged calls
  bool pending = false;       // a paint is scheduled and has not run

  // Runs the scheduled paints, as an event loop would, until none is left or
  // `limit` have run. Returns how many ran.
  int RunPending(int limit = 10);

  TCanvas& HostCanvas() override { return canvas; }
  bool Showing() const override { return showing; }
  void PaintNow() override;
  void ScheduleRepaint() override;
  void BoundsChanged() override;

private:
  TGraphicControl& control_;
};
