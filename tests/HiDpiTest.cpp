// The main window on a screen of twice the pixel density (CTest runs this
// with QT_SCALE_FACTOR=2): the layout stays in logical pixels while the
// calendar's image is drawn at the screen's density, its lines whole 2 x 2
// blocks, and so is the window's first frame; the XOR marker restores every
// device pixel, and the mouse picks exactly as at 1x.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/Unit1.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "tests/support/ScaledLines.h"
#include "export/SheetExport.h"
#include "tests/support/MainWindowFixture.h"

namespace {

const TDateTime kToday = EncodeDate(2026, 3, 15);

class HiDpiWindow : public ::testing::Test, protected MainWindowFixture {
protected:
  HiDpiWindow() : MainWindowFixture(kToday), host(form->DRYearCal1Host) {}

  void SetUp() override { ASSERT_EQ(host->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2"; }

  QImage Surface() const { return host->Image().convertToFormat(QImage::Format_RGB32); }

  // The middle of day `d` of month `m`'s number cell, in the calendar's logical pixels.
  QPoint DayPoint(const Geometry& g, int m, int d) const {
    const DayCell cell = MonthGrid::Of(2026, static_cast<std::uint16_t>(m), sdSunday).CellOfDay(d);
    const std::int64_t x = g.MonthLeft(m) + g.ColumnOffset(cell.column) + g.digitWidth;
    const std::int64_t y = g.MonthTop(m) + g.NumberRowOffset(cell.row) + g.digitHeight / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
  }

  // A press or release through the window, as the window system delivers it.
  void Mouse(bool press, QPoint calendarPoint) {
    const QPoint at = calendarPoint + host->pos();
    if (press) QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    else QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(0);
  }

  ControlHost* host = nullptr;
};

TEST_F(HiDpiWindow, LayoutStaysLogicalWhileTheImageIsDense) {
  EXPECT_EQ(form->DRYearCal1->Width(), 596);
  EXPECT_EQ(form->DRYearCal1->Height(), 336);
  EXPECT_EQ(host->geometry(), QRect(4, 4, 596, 336));
  EXPECT_EQ(host->Image().size(), QSize(1192, 672));
  EXPECT_EQ(host->Image().devicePixelRatio(), 2.0);
}

TEST_F(HiDpiWindow, LinesAreWholeBlocksWhereTheLayoutPutsThem) {
  ExportOptions options;
  options.todayKind = TodayKind::Date;
  options.today = kToday;
  const QImage one = RenderImage(options).convertToFormat(QImage::Format_RGB32);
  const QImage shown = Surface();
  const Geometry g = form->DRYearCal1->CurrentGeometry();
  EXPECT_EQ(CompareScaledLines(one, shown, 2, LineColumns(g, one.width()), LineRows(g, one.height())), "");

  // And the window shows exactly what the exporter writes at scale 2.
  options.scale = 2;
  EXPECT_TRUE(RenderImage(options).convertToFormat(QImage::Format_RGB32) == shown);
}

// The first frames are painted straight onto the window, at its density,
// before the calendar keeps an image of its own.
class HiDpiFirstFrame : public ::testing::Test, protected MainWindowFixture {
protected:
  HiDpiFirstFrame() : MainWindowFixture(kToday, Showing::Hidden) {}
};

TEST_F(HiDpiFirstFrame, IsWhatTheExporterWritesAtScale2) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalendarHost().PaintPending(); }));
  // The widget's own rendering, as its paint event draws it on the window.
  const QImage frame = CalendarHost().grab().toImage();
  ASSERT_EQ(frame.size(), QSize(1192, 672));
  ExportOptions options;
  options.todayKind = TodayKind::Date;
  options.today = kToday;
  options.scale = 2;
  EXPECT_TRUE(frame.convertToFormat(QImage::Format_RGB32) ==
              RenderImage(options).convertToFormat(QImage::Format_RGB32));
}

TEST_F(HiDpiWindow, TheMarkerCoversWholeBlocksAndRestoresEveryPixel) {
  form->DRYearCal1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int, TDateTime) {};
  const Geometry g = form->DRYearCal1->CurrentGeometry();
  const QImage before = Surface();

  Mouse(true, DayPoint(g, 3, 15));
  const QImage marked = Surface();
  int changed = 0;
  for (int y = 0; y < before.height(); y += 2)
    for (int x = 0; x < before.width(); x += 2) {
      // The marker XORs one colour into all four device pixels of a logical
      // pixel, or into none of them.
      const QRgb delta = marked.pixel(x, y) ^ before.pixel(x, y);
      for (const QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        ASSERT_EQ(marked.pixel(x + d.x(), y + d.y()) ^ before.pixel(x + d.x(), y + d.y()), delta)
            << "device pixel " << x + d.x() << ", " << y + d.y();
      changed += delta != 0;
    }
  EXPECT_GT(changed, 0);

  Mouse(false, DayPoint(g, 3, 15));
  EXPECT_TRUE(Surface() == before);
}

TEST_F(HiDpiWindow, EveryDayIsPickedAtItsLogicalPoint) {
  form->DRYearCal1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int, TDateTime) {};
  const Geometry g = form->DRYearCal1->CurrentGeometry();
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= DaysInMonth(2026, static_cast<std::uint16_t>(m)); ++d) {
      const QPoint point = DayPoint(g, m, d);
      Mouse(true, point);
      Mouse(false, point);
      ASSERT_EQ(form->DRYearCal1->SelectedDate, EncodeDate(2026, static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d)))
          << m << "/" << d;
    }
}

TEST_F(HiDpiWindow, AHalfLogicalPixelPicksThePixelItLiesIn) {
  // At 2x the second device pixel of a logical pixel arrives as x + 0.5.
  form->DRYearCal1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int, TDateTime) {};
  const Geometry g = form->DRYearCal1->CurrentGeometry();
  // The last logical column of 9 March's area and the first of 10 March's.
  const std::int64_t boundary = g.MonthLeft(3) + 2 * g.ColumnPitch() - (g.horzDayGap >> 1);
  const int y = DayPoint(g, 3, 9).y();
  const auto pickAt = [&](double x) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y + 0.5), host->mapToGlobal(QPointF(x, y + 0.5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y + 0.5), host->mapToGlobal(QPointF(x, y + 0.5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &release);
    return form->DRYearCal1->SelectedDate;
  };
  const TDateTime left = pickAt(static_cast<double>(boundary - 1) + 0.5);
  const TDateTime right = pickAt(static_cast<double>(boundary));
  EXPECT_EQ(right, left + 1) << "the half pixel must pick the day its whole pixel picks";
  EXPECT_EQ(pickAt(static_cast<double>(boundary - 1)), left);
}

}  // namespace
