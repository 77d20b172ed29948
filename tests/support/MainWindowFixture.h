#pragma once
// The main window as the application builds it, with today pinned: Form1
// points at it while it lives and its OnCreate has run. Shown, it is also
// exposed on the screen and its calendar painted. Tests of the window derive
// from it (beside ::testing::Test) or hold one per window they need.

#include <QImage>
#include <memory>

#include "app/Unit1.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"

class MainWindowFixture {
public:
  enum class Showing { Hidden, Shown };
  explicit MainWindowFixture(TDateTime now, Showing showing = Showing::Shown);
  ~MainWindowFixture();
  MainWindowFixture(const MainWindowFixture&) = delete;
  MainWindowFixture& operator=(const MainWindowFixture&) = delete;

  ControlHost& CalendarHost() const { return *form->DRYearCal1Host; }
  // Runs the calendar's due paints: a paint that resizes the calendar asks
  // for one more.
  void PaintCalendar();
  // The calendar as it shows after its due paints, as RGB32.
  QImage CalendarImage();

private:
  ScopedClock clock_;

public:
  std::unique_ptr<TForm1> form;
};
