// The main window's calendar follows the year box, and each change to a year
// it cannot draw is reported once: the repaints of that same year that follow
// (exposes, a settling size, a new day) report nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "tests/support/MainWindowFixture.h"

namespace {

QRgb Rgb(TColor color) { return 0xFF000000 | ColorToRGB(color); }

// Every error report is collected instead of shown, from before the window
// is built until after it is gone.
class CollectedReports {
protected:
  CollectedReports() : previousReport_(std::move(Application->OnException)) {
    Application->OnException = [this](const std::exception& error) { reports.push_back(ErrorBoxText(error)); };
  }
  ~CollectedReports() { Application->OnException = std::move(previousReport_); }

  std::vector<std::string> reports;

private:
  std::function<void(const std::exception&)> previousReport_;
};

// Shown on a pinned clock, its reports collected.
class MainWindowPaint : public ::testing::Test, protected CollectedReports, protected MainWindowFixture {
protected:
  MainWindowPaint() : MainWindowFixture(kToday) {}

  static inline const TDateTime kToday = EncodeDate(2025, 3, 10);

  ControlHost& Host() { return *form->DRYearCal1Host; }
  TDRYearCal& Calendar() { return *form->DRYearCal1; }
  QImage Surface() { return Host().Image().copy(); }

  // Types a fifth digit after 1000, as a user reaching 10000 does.
  void TypeYear10000() {
    form->SpinEdit1->SetValue(1000);
    QTest::keyClick(form->SpinEdit1, Qt::Key_0);
    ASSERT_EQ(Calendar().Year(), 10000);
  }

  // Lets the event loop run the paints that are due.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // True when every pixel of the rectangle shows the window's colour.
  bool Blank(const QImage& image, const QRect& area) const {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) != Rgb(clBtnFace)) return false;
    return true;
  }

};

// Where January's title line, its day numbers and February's block lie.
const QRect kJanuaryTitle(5, 4, 133, 13);
const QRect kJanuaryNumbers(5, 30, 133, 78);
const QRect kFebruaryBlock(155, 4, 133, 104);

TEST_F(MainWindowPaint, ChangingTheYearRepaintsWithTheNewYear) {
  ASSERT_EQ(Calendar().Year(), 2025);
  const QImage year2025 = Surface();

  form->SpinEdit1->SetValue(2026);
  EXPECT_EQ(Calendar().Year(), 2026);
  EXPECT_FALSE(Host().PaintPending()) << "the change did not paint at once";
  const QImage year2026 = Surface();
  EXPECT_NE(year2026, year2025);

  form->SpinEdit1->SetValue(2025);
  EXPECT_EQ(Surface(), year2025);
  EXPECT_TRUE(reports.empty());
}

TEST_F(MainWindowPaint, AnUndrawableYearIsReportedOnceAndTheCalendarComesBack) {
  const QImage year2025 = Surface();

  TypeYear10000();
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid argument to date encode."});
  const QImage failed = Surface();
  EXPECT_FALSE(Blank(failed, kJanuaryTitle)) << "January's title is missing";
  EXPECT_TRUE(Blank(failed, kJanuaryNumbers)) << "January's numbers were drawn";
  EXPECT_TRUE(Blank(failed, kFebruaryBlock)) << "a month after January was drawn";

  // The repaints that follow the error box, and any later one, stay silent.
  Host().update();
  Settle();
  Calendar().Invalidate();
  Host().PaintIfPending();
  Calendar().SetWidth(500);  // a resize, put right by the paint it brings
  Settle();
  Host().PaintIfPending();
  EXPECT_EQ(Calendar().Width(), 596);
  EXPECT_FALSE(Host().PaintPending());
  SetClock([] { return kToday + 1; });  // the next day repaints the sheet on its own, as silently
  Host().SetDateCheckInterval(std::chrono::milliseconds(10));
  for (int i = 0; i < 100 && Calendar().TodayDay != 11; ++i) QTest::qWait(10);
  EXPECT_EQ(Calendar().TodayDay, 11);
  EXPECT_EQ(reports.size(), 1u);
  SetClock([] { return kToday; });

  form->SpinEdit1->SetValue(2025);
  Settle();
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(Surface(), year2025) << "the full calendar did not come back";

  // After a successful paint a new failure is reported again.
  TypeYear10000();
  EXPECT_EQ(reports.size(), 2u);
}

// Every change of the year is a new paint that the user asked for, so a
// second undrawable year right after the first is reported too.
TEST_F(MainWindowPaint, EachNewUndrawableYearIsReported) {
  TypeYear10000();
  QTest::keyClick(form->SpinEdit1, Qt::Key_0);  // 100000
  QTest::keyClick(form->SpinEdit1, Qt::Key_Up);  // 100001
  ASSERT_EQ(Calendar().Year(), 100001);
  EXPECT_EQ(reports.size(), 3u);
  form->SpinEdit1->SetValue(-2000);  // the calendar adds 1900: year -100
  ASSERT_EQ(Calendar().Year(), -100);
  Settle();
  EXPECT_EQ(reports.size(), 4u);
  for (const std::string& report : reports) EXPECT_EQ(report, "Invalid argument to date encode.");
}

}  // namespace
