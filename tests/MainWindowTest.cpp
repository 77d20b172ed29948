// The main window as the program builds it, on a pinned clock: its start-up
// state, its fixed frame and font, and the caption and calendar year that
// follow the year box through real key presses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "platform/Fonts.h"
#include "platform/Names.h"
#include "tests/support/MainWindowFixture.h"

namespace {

// Built as the application builds its main window: the reference is set,
// then OnCreate runs. Today is 15 June 2024, in the evening.
class MainWindowTest : public ::testing::Test, protected MainWindowFixture {
protected:
  // The clock is pinned three quarters of a day into 15 June 2024 and the window stays hidden, so
  // a test that never calls Show sees the form only as OnCreate left it.
  MainWindowTest() : MainWindowFixture(EncodeDate(2024, 6, 15) + 0.75, Showing::Hidden) {}

  // Focus and selection only settle on an active window, so both waits must pass; a failed ASSERT
  // returns from this helper alone, and the calling test goes on to report its own failures.
  void Show() {
    form->Show();  // as the application shows its main window
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  TSpinEdit& Box() { return *form->SpinEdit1; }
  std::string Caption() const { return form->windowTitle().toStdString(); }
  std::int32_t CalendarYear() const { return form->DRYearCal1->Year(); }
  // copy() gives a separate image, so a snapshot stays as it was when the host repaints
  // afterwards.
  QImage Surface() const { return form->DRYearCal1Host->Image().copy(); }

  // After `key`: the box's text, the caption's number and the calendar's
  // year; and the calendar was redrawn inside the key press itself.
  void ExpectKey(Qt::Key key, const std::string& text, std::int32_t number, std::int32_t year) {
    // Taken before the key so that the last check can tell a redraw from a surface left untouched.
    const QImage before = Surface();
    QTest::keyClick(&Box(), key);
    EXPECT_EQ(Box().Text(), text);
    EXPECT_EQ(Caption(), "Anoteca " + std::to_string(number)) << "after \"" << text << '"';
    EXPECT_EQ(CalendarYear(), year) << "after \"" << text << '"';
    EXPECT_FALSE(form->DRYearCal1Host->PaintPending()) << "after \"" << text << '"';
    EXPECT_NE(Surface(), before) << "not repainted after \"" << text << '"';
  }
};

TEST_F(MainWindowTest, CreationSetsCaptionYearAndNamesButDrawsNothing) {
  EXPECT_EQ(Caption(), "Anoteca 2024");
  EXPECT_EQ(Box().Text(), "2024");
  EXPECT_EQ(CalendarYear(), 2024);
  EXPECT_EQ(form->DRYearCal1->DigitWidth, 0) << "the calendar painted before the window was shown";

  const std::vector<std::string> weekdays(WeekdayNames.begin() + 1, WeekdayNames.end());
  const std::vector<std::string> months(MonthNames.begin() + 1, MonthNames.end());
  EXPECT_EQ(weekdays, (std::vector<std::string>{"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"}));
  EXPECT_EQ(months, (std::vector<std::string>{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"}));
}

TEST_F(MainWindowTest, ShownWithTheYearBoxFocusedAndSelected) {
  Show();
  EXPECT_EQ(Caption(), "Anoteca 2024");
  EXPECT_TRUE(Box().hasFocus());
  EXPECT_EQ(Box().lineEdit()->selectedText().toStdString(), "2024");
  EXPECT_EQ(CalendarYear(), 2024);
}

TEST_F(MainWindowTest, TheCalendarFitsTheWindowAsDesigned) {
  Show();
  const TDRYearCal& cal = *form->DRYearCal1;
  EXPECT_EQ(cal.DigitWidth, 6);
  EXPECT_EQ(cal.DigitHeight, 13);
  EXPECT_EQ(form->DRYearCal1Host->geometry(), QRect(4, 4, 596, 336));
  EXPECT_EQ(cal.Color(), clBtnFace) << "the calendar follows the window's colour";
  EXPECT_TRUE(cal.ParentColor());
  EXPECT_EQ(cal.Border(), boRaised);
  EXPECT_EQ(cal.SaturdayColor(), clRed);

  EXPECT_EQ(form->Label1->Caption(), "Ano:");
  EXPECT_EQ(form->Label1->pos(), QPoint(8, 348));
  EXPECT_FALSE(form->Label2->Caption().empty());
  EXPECT_EQ(form->Label2->Caption().find('\n'), std::string::npos);
  // The window is 604 pixels wide and QRect::right() is left + width - 1, so 603 is the last
  // column still inside it.
  EXPECT_LE(form->Label2->geometry().right(), 603) << "the maker's notice runs off the window";
  EXPECT_EQ(Box().geometry(), QRect(36, 344, 49, 22));
  // The year box keeps the edit's own white background.
  EXPECT_EQ(Box().palette().color(QPalette::Base).rgb() & 0xFFFFFF, ColorToRGB(clWindow));
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaAndACloseBoxOnly) {
  Show();
  EXPECT_EQ(form->size(), QSize(604, 370));
  EXPECT_EQ(form->minimumSize(), QSize(604, 370));
  EXPECT_EQ(form->maximumSize(), QSize(604, 370));
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a tool window would neither get a task-bar entry "
                                                         "nor end the program when closed";
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // With CustomizeWindowHint set, only the hints listed take effect, which is what keeps the
  // minimize and maximize buttons off.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);

  const QRect desktop = form->screen()->virtualGeometry();
  const QRect frame = form->frameGeometry();
  // Centred on the virtual desktop and clamped at 0 when the frame is larger: a 1920-pixel desktop
  // and a 620-pixel frame put the left edge 650 pixels in.
  EXPECT_EQ(frame.left() - desktop.left(), std::max(0, (desktop.width() - frame.width()) / 2));
  EXPECT_EQ(frame.top() - desktop.top(), std::max(0, (desktop.height() - frame.height()) / 2));
}

// Needs no Show: the metrics come straight from the form's font, and the resolved family is
// printed on failure so that a substituted font can be told apart.
TEST_F(MainWindowTest, TheWindowFontMeasuresTheDesignedDigitCell) {
  const QFont font = ToQFont(form->Font());
  const QFontMetrics metrics(font);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("0")), 6) << QFontInfo(font).family().toStdString();
  EXPECT_EQ(metrics.height(), 13) << QFontInfo(font).family().toStdString();
  EXPECT_EQ(font.pixelSize(), 11);
  // The labels and the year box use it.
  EXPECT_EQ(form->Label1->font().family(), font.family());
  EXPECT_EQ(Box().font().family(), font.family());
  EXPECT_EQ(Box().font().pixelSize(), 11);
}

// Backspace clears the selected "2024". An empty box reads as 0, and values below 100 are taken as
// 1900 plus the value, so 0 gives 1900 and -5 gives 1895.
TEST_F(MainWindowTest, ClearingTheBoxGivesZeroAnd1900ThenMinusFiveGives1895) {
  Show();
  ExpectKey(Qt::Key_Backspace, "", 0, 1900);
  // A lone sign reads as 0 as well: the calendar keeps 1900.
  QTest::keyClick(&Box(), Qt::Key_Minus);
  EXPECT_EQ(Box().Text(), "-");
  EXPECT_EQ(Caption(), "Anoteca 0");
  EXPECT_EQ(CalendarYear(), 1900);
  ExpectKey(Qt::Key_5, "-5", -5, 1895);
}

// The first digit replaces the selected year. 2 and 20 fall below 100 and gain 1900, while 202 is
// the first value kept as typed.
TEST_F(MainWindowTest, TypingOverTheSelectedYear) {
  Show();
  ExpectKey(Qt::Key_2, "2", 2, 1902);
  ExpectKey(Qt::Key_0, "20", 20, 1920);
  ExpectKey(Qt::Key_2, "202", 202, 202);
  ExpectKey(Qt::Key_5, "2025", 2025, 2025);
}

TEST_F(MainWindowTest, PastingAWordGivesZeroAnd1900AndKeepsTheWord) {
  Show();
  QApplication::clipboard()->setText("abc");
  // Ctrl+V pastes the clipboard's "abc" over the selection. The box keeps that text, while the
  // caption and the calendar take it as 0.
  QTest::keyClick(&Box(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box().Text(), "abc");
  EXPECT_EQ(Caption(), "Anoteca 0");
  EXPECT_EQ(CalendarYear(), 1900);
}

TEST_F(MainWindowTest, ArrowKeysStepTheYear) {
  Show();
  ExpectKey(Qt::Key_Up, "2025", 2025, 2025);
  Box().SetValue(1);
  EXPECT_EQ(CalendarYear(), 1901);
  ExpectKey(Qt::Key_Down, "0", 0, 1900);
  ExpectKey(Qt::Key_Down, "-1", -1, 1899);
}

// Runs without Show: SetValue alone updates the caption and the calendar's year. 99 is the last
// value that gains 1900, and 100 is the first kept as it is.
TEST_F(MainWindowTest, TheCalendarYearOfEachBoxValue) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {5, 1905}, {0, 1900}, {-3, 1897}, {99, 1999}, {100, 100}, {2025, 2025},
  };
  for (const auto& [value, year] : cases) {
    Box().SetValue(value);
    EXPECT_EQ(Caption(), "Anoteca " + std::to_string(value));
    EXPECT_EQ(CalendarYear(), year) << value;
  }
}

TEST_F(MainWindowTest, WritingTheShownValueChangesNothing) {
  Show();
  form->SetCaption("untouched");
  const QImage before = Surface();
  // Writing the value already shown brings no change through, so the caption set just above and
  // the surface both stay as they were.
  Box().SetValue(2024);
  EXPECT_EQ(Caption(), "untouched");
  EXPECT_EQ(Surface(), before);
}

TEST_F(MainWindowTest, AYearTheCalendarCannotDrawIsReportedAndTheBoxCarriesOn) {
  Show();
  std::vector<std::string> reports;
  // The application's handler is moved out and put back at the end, so the collecting lambda,
  // which refers to the local vector, does not outlive this test; the EXPECTs in between never
  // return early.
  auto previous = std::move(Application->OnException);
  Application->OnException = [&](const std::exception& error) { reports.push_back(ErrorBoxText(error)); };

  Box().SetValue(1000);
  QTest::keyClick(&Box(), Qt::Key_0);  // a fifth digit: 10000
  // The caption and the calendar's year take 10000 although the calendar cannot draw it. Its
  // failure arrives as a single report instead of ending the key press.
  EXPECT_EQ(Caption(), "Anoteca 10000");
  EXPECT_EQ(CalendarYear(), 10000);
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid argument to date encode."});

  QTest::keyClick(&Box(), Qt::Key_Backspace);
  EXPECT_EQ(Caption(), "Anoteca 1000");
  EXPECT_EQ(CalendarYear(), 1000);
  EXPECT_EQ(reports.size(), 1u);
  Application->OnException = std::move(previous);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheEventLoopWithStatusZero) {
  Show();
  QObject guard;
  // Posted with delay 0, the close runs only once Run has started its loop. Both timers belong to
  // guard, so neither fires after the test ends.
  QTimer::singleShot(0, &guard, [this] { form->close(); });
  // Should closing fail to end the loop, end it with a status the test rejects.
  QTimer::singleShot(5000, &guard, [] { QApplication::exit(99); });
  EXPECT_EQ(Application->Run(), 0);
}

}  // namespace
