/*
 * Attaches itself to the control for its lifetime, counts paint requests, and paints
 * synchronously. The pending flag is cleared before each paint, so a paint that schedules another
 * leaves it set.
 */
#include "tests/support/TestHost.h"

TestHost::TestHost(TGraphicControl& control, bool startsShowing) : showing(startsShowing), control_(control) {
  control_.AttachHost(this);
}

TestHost::~TestHost() { control_.AttachHost(nullptr); }

void TestHost::PaintNow() {
  pending = false;
  ++paints;
  control_.Paint();
}

void TestHost::ScheduleRepaint() {
  ++scheduled;
  pending = true;
}

void TestHost::BoundsChanged() {
  ++boundsChanges;
  ScheduleRepaint();
}

int TestHost::RunPending(int limit) {
  int ran = 0;
  while (pending && ran < limit) {
    PaintNow();
    ++ran;
  }
  return ran;
}
