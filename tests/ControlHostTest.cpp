// The widget that shows a calendar: the picture it keeps never shows a past
// day as today, and a hidden or disabled control is neither painted nor
// reached by the mouse.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "sheet/CalendarDesign.h"
#include "yearcal/YearCal.h"

namespace {

using namespace std::chrono_literals;

class CountingCalendar final : public TDRYearCal {
public:
  int paints = 0;
  int presses = 0;
  void Paint() override {
    ++paints;
    TDRYearCal::Paint();
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    ++presses;
    TDRYearCal::MouseDown(button, shift, x, y);
  }
};

// A clock the test moves by hand.
class HandClock final {
public:
  explicit HandClock(TDateTime start) : now(start) {
    SetClock([this] { return now; });
  }
  ~HandClock() { SetClock({}); }
  HandClock(const HandClock&) = delete;
  HandClock& operator=(const HandClock&) = delete;
  TDateTime now;
};

bool WaitUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

constexpr double kSecond = 1.0 / 86400;

// The main window's calendar for 2026 in a window of its own, shown at one
// second to midnight on 15 December; the host looks at the date every 20 ms.
class ShownCalendar : public ::testing::Test {
protected:
  ShownCalendar() : clock(EncodeDate(2026, 12, 16) - kSecond) {
    auto owned = std::make_unique<CountingCalendar>();
    calendar = owned.get();
    host = new ControlHost(&window, std::move(owned));
    LoadCalendarDesign(*calendar);
    calendar->SetYear(2026);
    host->SetDateCheckInterval(20ms);
    window.resize(604, 370);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(WaitUntil([this] { return !host->PaintPending() && calendar->paints > 0; }));
    EXPECT_EQ(calendar->DigitWidth, 6);
    EXPECT_EQ(calendar->DigitHeight, 13);
  }

  // The calendar as the window shows it on the screen.
  QImage Shown() const {
    return window.screen()->grabWindow(window.winId()).toImage().copy(host->geometry()).convertToFormat(
        QImage::Format_RGB32);
  }
  QImage Kept() const { return host->Image().convertToFormat(QImage::Format_RGB32); }

  // Whether the December day's number is drawn in today's blue. With 6 x 13
  // digits, December's block starts at (455, 228), its columns are 20 px
  // apart, its number rows 13 px from y = 254, and 1 December 2026 is a
  // Tuesday (column 3).
  bool DrawnAsToday(int day) const {
    const int n = day - 1 + 2;
    const QRect number(455 + (n % 7) * 20, 254 + (n / 7) * 13, 12, 13);
    const QImage image = host->Image();
    for (int y = number.top(); y <= number.bottom(); ++y) {
      for (int x = number.left(); x <= number.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() > 160 && c.red() < 100 && c.green() < 100) return true;
      }
    }
    return false;
  }

  HandClock clock;
  QWidget window;
  CountingCalendar* calendar = nullptr;
  ControlHost* host = nullptr;
};

TEST(ControlHostDate, LooksAtTheDateOnceAMinute) {
  QWidget parent;
  ControlHost host(&parent, std::make_unique<TDRYearCal>());
  EXPECT_GT(host.DateCheckInterval(), 0ms);
  EXPECT_LE(host.DateCheckInterval(), std::chrono::milliseconds(1min));
}

TEST_F(ShownCalendar, MidnightRepaintsTodayWithoutInputAndTheSameDayNever) {
  ASSERT_TRUE(DrawnAsToday(15));
  ASSERT_FALSE(DrawnAsToday(16));
  const int painted = calendar->paints;

  QTest::qWait(200);  // about ten looks at the date, on the same day
  EXPECT_EQ(calendar->paints, painted);

  clock.now += 2 * kSecond;  // one second past midnight
  EXPECT_TRUE(WaitUntil([&] { return calendar->paints > painted; }));
  EXPECT_TRUE(DrawnAsToday(16));
  EXPECT_FALSE(DrawnAsToday(15));
  EXPECT_EQ(calendar->TodayDay, 16);

  clock.now += 0.5;  // noon: still the 16th
  QTest::qWait(200);
  EXPECT_EQ(calendar->paints, painted + 1);

  clock.now -= 1.0;  // the clock set back a day
  EXPECT_TRUE(WaitUntil([&] { return DrawnAsToday(15); }));
  EXPECT_FALSE(DrawnAsToday(16));
}

TEST_F(ShownCalendar, AnExposeOnANewDayPaintsInsteadOfShowingTheKeptPicture) {
  host->SetDateCheckInterval(1h);
  host->Image();  // keeps the picture, as the first press on it would
  const int painted = calendar->paints;
  host->repaint();
  EXPECT_EQ(calendar->paints, painted) << "an expose on the same day repainted the calendar";

  clock.now += 2 * kSecond;
  host->repaint();
  EXPECT_EQ(calendar->paints, painted + 1);
  EXPECT_TRUE(DrawnAsToday(16));
}

// The first frame is painted straight on the window; the picture kept once
// the control draws outside a paint is the same, pixel for pixel.
TEST_F(ShownCalendar, TheFirstFrameIsTheKeptPicture) {
  const QImage frame = Shown();
  const int painted = calendar->paints;
  EXPECT_TRUE(Kept() == frame);
  EXPECT_EQ(calendar->paints, painted + 1) << "keeping the picture paints it once";
  host->repaint();
  EXPECT_TRUE(Shown() == frame);
  EXPECT_EQ(calendar->paints, painted + 1) << "the kept picture is shown without a paint";
}

// The first press keeps the picture before it marks the day on it, so the
// marker sits on the calendar and its release leaves the calendar as it was.
TEST_F(ShownCalendar, TheFirstPressMarksTheDayOnTheWholePicture) {
  calendar->OnClick = [](TObject*, TDateTime) {};
  const QImage frame = Shown();
  QTest::mousePress(host, Qt::LeftButton, {}, QPoint(30, 30));
  const QImage pressed = Kept();
  QRect changed;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (pressed.pixel(x, y) != frame.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  EXPECT_FALSE(changed.isEmpty()) << "no marker";
  EXPECT_LE(changed.height(), 15);
  EXPECT_LE(changed.width(), 20) << "the marker is one day's box";

  QTest::mouseRelease(host, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_TRUE(Kept() == frame) << "the release left a mark";
  host->repaint();
  EXPECT_TRUE(Shown() == frame);
}

TEST_F(ShownCalendar, AHiddenControlIsNotShownNorPainted) {
  calendar->SetVisible(false);
  EXPECT_FALSE(host->isVisible());
  const int painted = calendar->paints;
  calendar->SetYear(2027);
  calendar->Invalidate();
  host->PaintIfPending();
  QTest::qWait(50);
  EXPECT_EQ(calendar->paints, painted);

  calendar->SetVisible(true);
  EXPECT_TRUE(host->isVisible());
  EXPECT_TRUE(WaitUntil([&] { return calendar->paints > painted; }));
  EXPECT_EQ(calendar->Year(), 2027);
}

TEST_F(ShownCalendar, ADisabledControlGetsNoMouseEvents) {
  int clicks = 0;
  calendar->OnClick = [&](TObject*, TDateTime) { ++clicks; };
  calendar->SetEnabled(false);
  QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(calendar->presses, 0);
  EXPECT_EQ(clicks, 0);

  calendar->SetEnabled(true);
  QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(calendar->presses, 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
