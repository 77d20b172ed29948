// Picking through real Qt mouse events: the pick demo's window, with the
// calendar at (4, 4) and all four events bound, driven through its QWindow
// as the window system would, so Qt's implicit grab and its double-click
// detection are part of what is tested.

#include <gtest/gtest.h>

#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "tools/pick/PickForm.h"
#include "tools/pick/PickOptions.h"
#include "tests/support/MainWindowFixture.h"

namespace {

class PickingWidget : public ::testing::Test {
protected:
  void Open(PickOptions options) {
    form = std::make_unique<TPickForm>(options, [this](const std::string& line) {
      lines.push_back(line);
      if (!deleteOn.empty() && line.starts_with(deleteOn)) form.reset();
    });
    form->PaintToSize();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    host = form->DRYearCal1Host;
    host->PaintIfPending();
  }

  void SetUp() override {
    PickOptions options;
    options.year = 2001;
    Open(options);
    ASSERT_EQ(form->DRYearCal1->Width(), 596) << "the calendar font's \"0\" must measure 6 x 13 px";
    ASSERT_EQ(form->DRYearCal1->Height(), 336);
  }

  // A point of the calendar in the window's coordinates.
  QPoint At(int x, int y) const { return {form->DRYearCal1->Left() + x, form->DRYearCal1->Top() + y}; }

  void Press(Qt::MouseButton button, int x, int y) { QTest::mousePress(window, button, {}, At(x, y)); }
  void Release(Qt::MouseButton button, int x, int y) { QTest::mouseRelease(window, button, {}, At(x, y)); }
  // A single click far in time from any other, so it never makes a double click.
  void Click(Qt::MouseButton button, int x, int y) {
    Press(button, x, y);
    Release(button, x, y);
    QTest::qWait(0);
  }

  std::unique_ptr<TPickForm> form;
  QWindow* window = nullptr;
  ControlHost* host = nullptr;
  std::vector<std::string> lines;
  std::string deleteOn;  // the event whose line deletes the form, at once
};

struct PointCase {
  int x, y;
  const char* date;
};

TEST_F(PickingWidget, MainWindowPointsPickTheirDatesThroughRealClicks) {
  const PointCase cases[] = {
      {30, 30, "2001-01-01"},  {20, 30, "2001-01-01"},  {21, 30, "2001-01-01"},  {40, 30, "2001-01-01"},
      {41, 30, "2001-01-02"},  {0, 0, "2001-01-01"},    {30, 42, "2001-01-01"},  {30, 43, "2001-01-08"},
      {5, 100, "2001-01-31"},  {145, 30, "2001-01-06"}, {146, 30, "2001-02-01"}, {12, 111, "2001-01-31"},
      {12, 112, "2001-05-01"}, {595, 335, "2001-12-31"},
  };
  for (const PointCase& p : cases) {
    lines.clear();
    Click(Qt::LeftButton, p.x, p.y);
    const std::string at = std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ';
    EXPECT_EQ(lines, (std::vector<std::string>{"OnMouseDown left " + at + p.date, std::string("OnClick ") + p.date,
                                               "OnMouseUp left " + at + p.date}));
  }
  EXPECT_EQ(form->StatusLabel->Caption(), "OnMouseUp 2001-12-31");
}

// With --marks, a click's line also names the day's marks, in legend order.
TEST_F(PickingWidget, AClickAlsoPrintsTheDaysMarks) {
  QTemporaryDir dir;
  QFile file(dir.filePath("days.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("2001-01-01 Ano novo\n2001-01-01..2001-01-02 Viagem\n");
  file.close();
  PickOptions options;
  options.year = 2001;
  options.content.marks = {{file.fileName().toStdString(), std::nullopt}};
  Open(options);
  for (const PointCase& p : {PointCase{30, 30, "2001-01-01 Ano novo; Viagem"}, PointCase{41, 30, "2001-01-02 Viagem"},
                             PointCase{30, 43, "2001-01-08"}}) {
    lines.clear();
    Click(Qt::LeftButton, p.x, p.y);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], std::string("OnClick ") + p.date);
  }
}

// While the left button is held the calendar has the mouse: a release
// anywhere reaches it, with its own coordinates, and makes no click.
TEST_F(PickingWidget, ReleaseOutsideTheCalendarStillReachesIt) {
  const QImage clean = host->Image().copy();
  Press(Qt::LeftButton, 30, 30);
  Release(Qt::LeftButton, -3, -2);
  Press(Qt::LeftButton, 595, 335);
  Release(Qt::LeftButton, 1000, 500);  // outside the window too
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "OnMouseDown left 30 30 2001-01-01",
                       "OnMouseUp left -3 -2 2001-01-01",
                       "OnMouseDown left 595 335 2001-12-31",
                       "OnMouseUp left 1000 500 2001-12-31",
                   }));
  EXPECT_TRUE(host->Image() == clean) << "every marker was removed";
}

// A press of another button while the left one is held reaches the
// calendar too, wherever it happens, and picks there.
TEST_F(PickingWidget, OtherButtonsDuringTheGrabReachTheCalendar) {
  Press(Qt::LeftButton, 30, 30);
  Press(Qt::RightButton, 1000, 10);
  Release(Qt::RightButton, 1000, 10);
  Release(Qt::LeftButton, 30, 30);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "OnMouseDown left 30 30 2001-01-01",
                       "OnMouseDown right 1000 10 2001-07-05",
                       "OnMouseUp right 1000 10 2001-07-05",
                       "OnClick 2001-07-05",
                       "OnMouseUp left 30 30 2001-07-05",
                   }));
}

TEST_F(PickingWidget, GesturesGiveTheEventsInOrder) {
  const QImage clean = host->Image().copy();
  struct Row {
    const char* name;
    std::function<void()> gesture;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"left click", [this] { Click(Qt::LeftButton, 30, 30); },
       {"OnMouseDown left 30 30 2001-01-01", "OnClick 2001-01-01", "OnMouseUp left 30 30 2001-01-01"}},
      {"left double click",
       [this] {
         QTest::mouseDClick(window, Qt::LeftButton, {}, At(41, 30));
         // The double click's own release.
         Release(Qt::LeftButton, 41, 30);
         QTest::qWait(0);
       },
       {"OnMouseDown left 41 30 2001-01-02", "OnClick 2001-01-02", "OnMouseUp left 41 30 2001-01-02",
        "OnDblClick 2001-01-02", "OnMouseDown left 41 30 2001-01-02", "OnMouseUp left 41 30 2001-01-02"}},
      {"right click", [this] { Click(Qt::RightButton, 146, 30); },
       {"OnMouseDown right 146 30 2001-02-01", "OnMouseUp right 146 30 2001-02-01"}},
      {"middle click", [this] { Click(Qt::MiddleButton, 595, 335); },
       {"OnMouseDown middle 595 335 2001-12-31", "OnMouseUp middle 595 335 2001-12-31"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    lines.clear();
    row.gesture();
    EXPECT_EQ(lines, row.events);
    EXPECT_TRUE(host->Image() == clean) << "no marker is left behind";
  }
}

// The form may be deleted from any event's handler, as a program that
// closes its day picker on the first click does: the program goes on, and
// nothing of the form or its calendar is touched after.
TEST_F(PickingWidget, AHandlerMayDeleteTheFormFromEachEvent) {
  for (const char* event : {"OnMouseDown", "OnClick", "OnMouseUp", "OnDblClick"}) {
    SCOPED_TRACE(event);
    if (!form) Open(PickOptions{});
    lines.clear();
    deleteOn = event;
    // A click, then a double click, until the form is gone.
    const std::function<void()> steps[] = {
        [this] { Press(Qt::LeftButton, 30, 30); },
        [this] { Release(Qt::LeftButton, 30, 30); },
        [this] { QTest::mouseDClick(window, Qt::LeftButton, {}, At(30, 30)); },
        [this] { Release(Qt::LeftButton, 30, 30); },
    };
    for (const auto& step : steps) {
      if (!form) break;
      step();
      QTest::qWait(0);
    }
    EXPECT_EQ(form, nullptr) << "the event never came";
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with(event)) << lines.back();
  }
}

// The undrawable year's error reaches the application's report once the
// press's release has run, with the date picked before.
TEST_F(PickingWidget, FailingPressIsReportedAndTheReleaseGoesOn) {
  Click(Qt::LeftButton, 30, 30);
  EXPECT_THROW(form->DRYearCal1->SetYear(10000), EConvertError);  // the paint fails first
  lines.clear();

  std::vector<std::string> reports;
  auto saved = Application->OnException;
  Application->OnException = [&reports](const std::exception& error) { reports.push_back(error.what()); };
  // The report waits for the release to be handled: an error box opened
  // at the press would take the release.
  Press(Qt::LeftButton, 146, 30);
  QTest::qWait(20);
  EXPECT_TRUE(reports.empty()) << "reported while the button is down";
  Release(Qt::LeftButton, 146, 30);
  for (int i = 0; i < 100 && reports.empty(); ++i) QTest::qWait(10);
  Application->OnException = saved;

  EXPECT_EQ(reports, std::vector<std::string>{"Invalid argument to date encode"});
  EXPECT_EQ(lines, (std::vector<std::string>{"OnClick 2001-01-01", "OnMouseUp left 146 30 2001-01-01"}));
}

struct MarkerBox {
  int x, y;                       // the press
  int left, top, right, bottom;   // the polygon's corners, inclusive
};

// On the calendar's real image the press inverts exactly the box, and the
// release brings every pixel back.
TEST_F(PickingWidget, MarkerInvertsItsBoxAndTheReleaseRestoresEveryPixel) {
  const MarkerBox boxes[] = {
      {30, 30, 28, 30, 38, 42},
      {70, 48, 63, 43, 78, 55},
      {595, 335, 473, 319, 488, 331},
  };
  for (const MarkerBox& b : boxes) {
    SCOPED_TRACE(std::to_string(b.x) + ", " + std::to_string(b.y));
    const QImage clean = host->Image().copy();
    ASSERT_EQ(clean.devicePixelRatio(), 1.0);
    Press(Qt::LeftButton, b.x, b.y);
    const QImage pressed = host->Image().copy();
    for (int y = 0; y < clean.height(); ++y)
      for (int x = 0; x < clean.width(); ++x) {
        const bool inBox = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
        const bool inside = x > b.left && x < b.right && y > b.top && y < b.bottom;
        const bool changed = clean.pixel(x, y) != pressed.pixel(x, y);
        if (!inBox) {
          ASSERT_FALSE(changed) << "pixel (" << x << ", " << y << ") outside the box";
        }
        // The interior is the brush, clBtnFace, combined with the picture.
        if (inside) {
          ASSERT_TRUE(changed) << "pixel (" << x << ", " << y << ") inside the box";
        }
      }
    Release(Qt::LeftButton, b.x, b.y);
    EXPECT_TRUE(host->Image() == clean);
    QTest::qWait(0);
  }
}

// The window holds the calendar and the status line, and follows the
// calendar when a paint gives it another size.
TEST_F(PickingWidget, WindowFollowsTheCalendarsSize) {
  const auto expectFits = [this] {
    const TDRYearCal& cal = *form->DRYearCal1;
    EXPECT_EQ(cal.Left(), 4);
    EXPECT_EQ(cal.Top(), 4);
    EXPECT_EQ(host->geometry(), QRect(4, 4, cal.Width(), cal.Height()));
    const QRect status = form->StatusLabel->geometry();
    EXPECT_GE(status.top(), cal.Top() + cal.Height());
    EXPECT_EQ(form->width(), std::max(cal.Left() + cal.Width(), status.right() + 1) + 4);
    EXPECT_EQ(form->height(), status.bottom() + 1 + 4);
  };
  expectFits();
  EXPECT_EQ(form->width(), 604);

  form->DRYearCal1->SetNumColumns(6);
  QTest::qWait(0);
  host->PaintIfPending();
  EXPECT_EQ(form->DRYearCal1->Width(), 896);
  expectFits();

  form->close();
  PickOptions options;
  options.year = 2001;
  options.columns = 2;
  options.startingDay = sdMonday;
  Open(options);
  EXPECT_EQ(form->DRYearCal1->Width(), 296);
  EXPECT_EQ(form->DRYearCal1->Height(), 672);
  expectFits();
  Click(Qt::LeftButton, 5, 30);
  EXPECT_EQ(lines.back(), "OnMouseUp left 5 30 2001-01-01");
}

// The main window binds none of the calendar's events, so a press there
// picks nothing and draws nothing.
TEST(MainWindowPicking, PressPicksAndDrawsNothing) {
  MainWindowFixture window(EncodeDate(2024, 6, 15));
  TForm1& form = *window.form;
  TDRYearCal& cal = *form.DRYearCal1;
  EXPECT_FALSE(cal.OnMouseDown || cal.OnMouseUp || cal.OnClick || cal.OnDblClick);
  const QImage clean = window.CalendarHost().Image().copy();

  const QPoint day(cal.Left() + 30, cal.Top() + 30);
  QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, day);
  EXPECT_TRUE(window.CalendarHost().Image() == clean) << "no marker while the button is held";
  QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, day);
  EXPECT_EQ(cal.SelectedDate, 0.0);
}

// The demo's own options through the shared reader: what each gives, and
// the values it refuses.
TEST(PickOptionsTest, ReadsTheCommandLine) {
  struct Case {
    std::vector<const char*> args;
    std::optional<int> status;
    const char* err;
  };
  const std::vector<Case> table = {
      {{"--year", "-5"}, std::nullopt, ""},
      {{"--year", "0x10"}, 2, "anoteca-pick: --year must be a whole number from -2147483648 to 2147483647, not '0x10' (see --help)\n"},
      {{"--year", "2147483648"}, 2, "anoteca-pick: --year must be a whole number from -2147483648 to 2147483647, not '2147483648' (see --help)\n"},
      {{"--columns", "5"}, 2, "anoteca-pick: --columns must be 1, 2, 3, 4 or 6, not '5' (see --help)\n"},
      {{"--start-day", "friday"}, 2, "anoteca-pick: --start-day must be sunday or monday, not 'friday' (see --help)\n"},
      {{"out.png"}, 2, "anoteca-pick: unexpected argument 'out.png' (see --help)\n"},
      {{"--holidays", "xx"}, 2, "anoteca-pick: --holidays must be pt or br, not 'xx' (see --help)\n"},
      {{"--lang", "zz"}, 2, "anoteca-pick: --lang: no language is known as 'zz' (try en, es, fr, de, it or pt_BR) (see --help)\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.args[0]);
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "anoteca-pick");
    CommandLine cli = PickCommandLine();
    std::ostringstream out, err;
    EXPECT_EQ(cli.Parse(static_cast<int>(args.size()), args.data(), [&] { ReadPickOptions(cli); }, out, err), c.status);
    EXPECT_EQ(err.str(), c.err);
  }

  const char* argv[] = {"anoteca-pick", "--year", "2001", "--start-day=monday", "--columns", "6",
                        "--marks", "a.ics", "--marks", "b.txt:#ff0000", "--holidays", "br", "--week-numbers",
                        "--lang", "fr", "--color", "week=navy", "--monochrome"};
  CommandLine cli = PickCommandLine();
  PickOptions options;
  ASSERT_EQ(cli.Parse(static_cast<int>(std::size(argv)), argv, [&] { options = ReadPickOptions(cli); }), std::nullopt);
  EXPECT_EQ(options.year, 2001);
  EXPECT_EQ(options.startingDay, sdMonday);
  EXPECT_EQ(options.columns, 6);
  EXPECT_EQ(options.content.marks, (std::vector<MarksOption>{{"a.ics", std::nullopt}, {"b.txt", clRed}}));
  EXPECT_EQ(options.content.holidays, HolidayRegion::Brazil);
  EXPECT_TRUE(options.content.weekNumbers);
  EXPECT_EQ(options.content.lang, "fr");
  EXPECT_EQ(options.content.colors, (std::vector<ColorChoice>{{ColorRole::Week, clNavy}}));
  EXPECT_TRUE(options.content.monochrome);
}

}  // namespace
