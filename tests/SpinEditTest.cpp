// The year box: its text is the truth, Value reads it, OnChange follows every
// change of it, typed characters are filtered and pasted text is not.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/SpinEdit.h"

namespace {

// The 32-bit limits, whose decimal texts are "2147483647" and "-2147483648". Value must read both
// texts exactly, and stepping must stop at them.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A shown, active window with a line edit before the spin box, so that focus
// can come to the box by Tab. Every OnChange records the text it saw.
class SpinEditTest : public ::testing::Test {
protected:
  // The line edit is added before the spin box, so a Tab from it lands on the box. The window is
  // shown and made active, and the box gets focus, because the key clicks in the tests go to the
  // focused widget of an active window.
  SpinEditTest() {
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    spin = new TSpinEdit(&window);
    layout->addWidget(before);
    layout->addWidget(spin);
    // The handler checks that the sender is the box. It records Text() as it stands inside the
    // call, so each entry is the text after that one change.
    spin->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, static_cast<TObject*>(spin));
      changes.push_back(spin->Text());
    };
    window.show();
    window.activateWindow();
    // Activation is only waited for, with a timeout. If it fails, the failure is recorded here,
    // and the keyboard and focus checks below cannot be trusted.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus(Qt::OtherFocusReason);
  }

  // SetText writes straight into the inner line edit, bypassing SetValue. This lets a test place
  // any text, including text Value cannot convert. It then empties changes, so whatever this write
  // raised does not count against the test.
  void SetText(const std::string& text) {
    spin->lineEdit()->setText(QString::fromStdString(text));
    changes.clear();
  }
  // The highlighted part of the inner line edit, used to see what gaining focus selected.
  std::string Selected() const { return spin->lineEdit()->selectedText().toStdString(); }

  QWidget window;
  QLineEdit* before = nullptr;
  TSpinEdit* spin = nullptr;
  std::vector<std::string> changes;
};

// Each case checks three things: the value read, that reading leaves the text as it was, and that
// reading raises no OnChange.
TEST_F(SpinEditTest, ValueReadsTheTextOrGivesMinValue) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // A leading blank and a plus sign are read; a trailing blank, a decimal point and letters are
  // not. "2147483648" is one past kMax and, like "99999999999", gets the fallback.
  const Case cases[] = {
      {"2024", 2024}, {"-5", -5}, {"+7", 7}, {" 12", 12}, {"2147483647", kMax}, {"-2147483648", kMin},
      {"", 0},        {"-", 0},   {"+", 0},  {"1.5", 0},  {"abc", 0},         {"99999999999", 0},
      {"12 ", 0},     {"2147483648", 0},
  };
  for (const Case& c : cases) {
    SetText(c.text);
    EXPECT_EQ(spin->Value(), c.value) << '"' << c.text << '"';
    EXPECT_EQ(spin->Text(), c.text) << "reading changed the text";
    EXPECT_TRUE(changes.empty()) << "reading raised OnChange";
  }
  // With both bounds set to 7, an unconvertible text reads 7. The fallback follows MinValue, not a
  // fixed 0.
  spin->MinValue = spin->MaxValue = 7;
  SetText("abc");
  EXPECT_EQ(spin->Value(), 7);
}

// The first loop runs before any bound is assigned. Every value, kMax and kMin included, is
// written exactly as std::to_string gives it.
TEST_F(SpinEditTest, SetValueWritesDecimalAndLimitsOnlyWhenTheBoundsDiffer) {
  for (const std::int32_t v : {-5, 0, 2025, kMax, kMin}) {
    spin->SetValue(v);
    EXPECT_EQ(spin->Text(), std::to_string(v));
  }
  // Once the bounds are 1 and 10, a value outside them is written as the nearer bound: 20 gives
  // "10" and -3 gives "1". A value inside, such as 4, is written unchanged.
  spin->MinValue = 1;
  spin->MaxValue = 10;
  spin->SetValue(20);
  EXPECT_EQ(spin->Text(), "10");
  spin->SetValue(-3);
  EXPECT_EQ(spin->Text(), "1");
  spin->SetValue(4);
  EXPECT_EQ(spin->Text(), "4");
}

TEST_F(SpinEditTest, OnChangeFollowsEveryChangeOfTheText) {
  spin->SetValue(2024);
  EXPECT_EQ(changes, (std::vector<std::string>{"2024"}));

  changes.clear();
  // The cursor goes after "2024", so '5' appends. The five keys then give 20245, back to 2024, up
  // to 2025, and down twice to 2024 and 2023: one OnChange per key.
  spin->lineEdit()->setCursorPosition(4);
  QTest::keyClick(spin, Qt::Key_5);
  QTest::keyClick(spin, Qt::Key_Backspace);
  QTest::keyClick(spin, Qt::Key_Up);
  QTest::keyClick(spin, Qt::Key_Down);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<std::string>{"20245", "2024", "2025", "2024", "2023"}));

  changes.clear();
  // Three edits of the whole selection: Ctrl+V, a direct paste() and Ctrl+X. Each raises exactly
  // one OnChange with the new text. The cut leaves "" and puts the cut "-8" on the clipboard.
  QApplication::clipboard()->setText("77");
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
  QApplication::clipboard()->setText("-8");
  spin->selectAll();
  spin->lineEdit()->paste();
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(changes, (std::vector<std::string>{"77", "-8", ""}));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "-8");
}

TEST_F(SpinEditTest, NoOnChangeWhenTheTextStaysTheSame) {
  // Three writes of the same text follow: SetValue(5) over "5", typing '5' over a selected "5",
  // and pasting "5" over it. None of them may raise OnChange.
  SetText("5");
  spin->SetValue(5);
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_5);  // replaces "5" with "5"
  QApplication::clipboard()->setText("5");
  spin->selectAll();
  spin->lineEdit()->paste();
  EXPECT_EQ(spin->Text(), "5");
  EXPECT_TRUE(changes.empty());
}

TEST_F(SpinEditTest, TypedCharactersAreFiltered) {
  // In this locale the decimal separator is a comma, and the cases show ',' passing the filter
  // while '.' does not.
  spin->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));  // decimal comma
  struct Case {
    Qt::Key key;
    QString text;
    bool accepted;
  };
  const Case cases[] = {
      {Qt::Key_0, "0", true},          {Qt::Key_9, "9", true},         {Qt::Key_Plus, "+", true},
      {Qt::Key_Minus, "-", true},      {Qt::Key_Comma, ",", true},     {Qt::Key_Period, ".", false},
      {Qt::Key_A, "a", false},         {Qt::Key_Z, "Z", false},        {Qt::Key_Space, " ", false},
      {Qt::Key_Asterisk, "*", false},  {Qt::Key_Ccedilla, "ç", false}, {Qt::Key_Return, "\r", false},
      {Qt::Key_Enter, "\r", false},
  };
  for (const Case& c : cases) {
    SetText("12");
    spin->lineEdit()->setCursorPosition(2);
    // A raw KeyPress carries the case's exact text, such as "ç" or "\r". Return and Enter must
    // insert nothing and raise nothing.
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    QApplication::sendEvent(spin, &press);
    // An accepted key appends its character even when the result is no number. Key_Minus gives
    // "12-": the filter judges characters, not whole numbers.
    const std::string expected = c.accepted ? "12" + c.text.toStdString() : "12";
    EXPECT_EQ(spin->Text(), expected) << c.text.toStdString();
    EXPECT_EQ(changes.size(), c.accepted ? 1u : 0u) << c.text.toStdString();
  }
}

// Pasted text bypasses the character filter. "abc" replaces "2024", and Value then reads the
// fallback 0.
TEST_F(SpinEditTest, PastedTextIsNotFiltered) {
  spin->SetValue(2024);
  QApplication::clipboard()->setText("abc");
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin->Text(), "abc");
  EXPECT_EQ(spin->Value(), 0);
}

TEST_F(SpinEditTest, SteppingStopsAtThe32BitLimits) {
  // From kMax - 1, the first Up reaches kMax and the second does nothing. That leaves exactly one
  // OnChange; the downward half is the same.
  spin->SetValue(kMax - 1);
  changes.clear();
  QTest::keyClick(spin, Qt::Key_Up);
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "2147483647");
  EXPECT_EQ(changes.size(), 1u);

  spin->SetValue(kMin + 1);
  changes.clear();
  QTest::keyClick(spin, Qt::Key_Down);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(spin->Text(), "-2147483648");
  EXPECT_EQ(changes.size(), 1u);

  // A text that does not convert steps from MinValue.
  SetText("abc");
  // Value of "abc" is 0 here, as in the first test, so one step up gives "1".
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "1");
}

TEST_F(SpinEditTest, ButtonsStepByOne) {
  // At 80 x 24, a point 4 px in from the right edge lies on the up button near the top and on the
  // down button near the bottom. Three clicks go 10 to 11 to 10 to 9, one OnChange each.
  spin->resize(80, 24);
  spin->SetValue(10);
  changes.clear();
  const QPoint up(spin->width() - 4, 4), down(spin->width() - 4, spin->height() - 4);
  QTest::mouseClick(spin, Qt::LeftButton, {}, up);
  EXPECT_EQ(spin->Text(), "11");
  QTest::mouseClick(spin, Qt::LeftButton, {}, down);
  QTest::mouseClick(spin, Qt::LeftButton, {}, down);
  EXPECT_EQ(spin->Text(), "9");
  EXPECT_EQ(changes.size(), 3u);
}

// Qt steps a spin box by ten with Ctrl held; this box steps by one for
// every key and wheel turn, whatever the modifiers.
TEST_F(SpinEditTest, EveryStepIsOneWhateverTheModifiers) {
  // Sends a wheel event at the box's centre with a vertical angle delta of ±120, one standard
  // notch, directly to the box. It does not depend on where the pointer is.
  const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at = spin->rect().center();
    QWheelEvent event(at, spin->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &event);
  };
  struct Case {
    const char* gesture;
    std::function<void()> make;
    const char* text;
  };
  const Case cases[] = {
      {"Up", [this] { QTest::keyClick(spin, Qt::Key_Up); }, "11"},
      {"Ctrl+Up", [this] { QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier); }, "11"},
      {"Ctrl+Down", [this] { QTest::keyClick(spin, Qt::Key_Down, Qt::ControlModifier); }, "9"},
      {"Shift+Ctrl+Up", [this] { QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); }, "11"},
      {"wheel up", [&] { wheel(120, Qt::NoModifier); }, "11"},
      {"wheel down", [&] { wheel(-120, Qt::NoModifier); }, "9"},
      {"Ctrl+wheel up", [&] { wheel(120, Qt::ControlModifier); }, "11"},
      {"Ctrl+wheel down", [&] { wheel(-120, Qt::ControlModifier); }, "9"},
  };
  // Each case starts again from 10. "11" or "9" proves a single step, where a step of ten would
  // give "20" or "0".
  for (const Case& c : cases) {
    spin->SetValue(10);
    c.make();
    EXPECT_EQ(spin->Text(), c.text) << c.gesture;
  }
}

// A button steps when the mouse button comes up over it, not as it goes down,
// and not at all when the pointer has left the button by then.
TEST_F(SpinEditTest, AButtonStepsWhenReleasedOverIt) {
  spin->resize(80, 24);
  spin->SetValue(10);
  changes.clear();
  // ButtonRect gives the up button's area. The assertion makes sure the away point lies outside
  // it, so the second press really leaves the button before release.
  const QPoint up = spin->ButtonRect(QStyle::SC_SpinBoxUp).center();
  const QPoint away(4, spin->height() / 2);
  ASSERT_FALSE(spin->ButtonRect(QStyle::SC_SpinBoxUp).contains(away));

  QTest::mousePress(spin, Qt::LeftButton, {}, up);
  EXPECT_EQ(spin->Text(), "10") << "the press stepped";
  QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
  EXPECT_EQ(spin->Text(), "11");

  QTest::mousePress(spin, Qt::LeftButton, {}, up);
  QTest::mouseMove(spin, away);
  QTest::mouseRelease(spin, Qt::LeftButton, {}, away);
  EXPECT_EQ(spin->Text(), "11");
  // Only the first press-release pair stepped. The press dragged off the button and released there
  // raised nothing.
  EXPECT_EQ(changes, std::vector<std::string>{"11"});
}

// Held down, a button steps 400 ms after the press and every 100 ms after
// that, while the pointer stays on it. Only lower bounds are checked: a busy
// machine makes timers late, never early.
TEST_F(SpinEditTest, AHeldButtonRepeatsWhileThePointerStaysOnIt) {
  spin->resize(80, 24);
  spin->SetValue(10);
  const QPoint down = spin->ButtonRect(QStyle::SC_SpinBoxDown).center();
  // Polls up to 600 times, every 5 ms (about 3 s), until the text arrives, and reports whether it
  // did.
  const auto waitForText = [this](const char* text) {
    for (int i = 0; i < 600 && spin->Text() != text; ++i) QTest::qWait(5);
    return spin->Text() == text;
  };
  QElapsedTimer held;
  held.start();
  QTest::mousePress(spin, Qt::LeftButton, {}, down);
  ASSERT_TRUE(waitForText("9"));
  EXPECT_GE(held.elapsed(), 400);
  ASSERT_TRUE(waitForText("8"));
  // Two steps mean the 400 ms first delay plus one 100 ms repeat, hence at least 500 ms.
  EXPECT_GE(held.elapsed(), 500);

  QTest::mouseMove(spin, QPoint(4, spin->height() / 2));
  const std::string whenLeft = spin->Text();
  // 300 ms covers three repeat periods, so any repeat off the button would change the text.
  QTest::qWait(300);
  EXPECT_EQ(spin->Text(), whenLeft) << "repeated with the pointer off the button";
  QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(4, spin->height() / 2));
  EXPECT_EQ(spin->Text(), whenLeft);
}

// A held button's release can go where the box never sees it: to a modal
// box that opened meanwhile (its window's mouse events are dropped), to
// another widget or window. The repeat must end then, not step on for ever.
TEST_F(SpinEditTest, AHeldButtonStopsOnceItsReleaseCanNoLongerReachTheBox) {
  // The up button's centre is taken once at 80 x 24, before any case runs, and every press and
  // release reuses it.
  spin->resize(80, 24);
  const QPoint up = spin->ButtonRect(QStyle::SC_SpinBoxUp).center();
  struct Case {
    const char* what;
    std::function<void()> happen;
  };
  const Case cases[] = {
      {"a modal box opens",
       [this] {
         // The box is parented to the window, and a single-shot timer accepts it after 350 ms.
         // exec() blocks meanwhile in its own event loop, during which the held button's timer
         // could still fire.
         QMessageBox box(QMessageBox::Critical, "Anoteca", "Invalid argument to date encode.", QMessageBox::Ok, &window);
         QTimer::singleShot(350, &box, [&box] { box.accept(); });
         box.exec();
       }},
      {"the button is released over another widget", [this] { QTest::mouseRelease(before, Qt::LeftButton); }},
      {"the focus moves to another widget", [this] { before->setFocus(Qt::TabFocusReason); }},
      {"the box is disabled", [this] { spin->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    // Re-activates and refocuses for every case, because earlier cases move focus, open a modal
    // box or disable the box. Each case then holds the button until the repeat has stepped at
    // least once.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus(Qt::OtherFocusReason);
    spin->SetValue(10);
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    for (int i = 0; i < 600 && spin->Text() == "10"; ++i) QTest::qWait(5);
    ASSERT_NE(spin->Text(), "10") << c.what << ": the held button never repeated";
    c.happen();
    // Read only after happen() returns, so in the modal case any steps taken during exec() are
    // already included.
    const std::string stopped = spin->Text();
    // 350 ms spans more than three 100 ms repeat periods.
    QTest::qWait(350);
    EXPECT_EQ(spin->Text(), stopped) << c.what << ": the repeat went on";
    // Re-enabled so the late release reaches a usable box and the next case starts enabled. The
    // release must then not step, because the repeat already ended.
    spin->setEnabled(true);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(spin->Text(), stopped) << c.what << ": the late release stepped";
  }
}

TEST_F(SpinEditTest, FocusSelectsTheWholeTextUnlessByAClick) {
  spin->SetValue(2024);

  // Each part first moves focus away and clears the selection, so any selection seen afterwards
  // comes from this focus-in alone.
  before->setFocus(Qt::OtherFocusReason);
  spin->lineEdit()->deselect();
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(spin->hasFocus());
  EXPECT_EQ(Selected(), "2024") << "focus by Tab";

  before->setFocus(Qt::OtherFocusReason);
  spin->lineEdit()->deselect();
  spin->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(Selected(), "2024") << "focus from the program";

  before->setFocus(Qt::OtherFocusReason);
  spin->lineEdit()->deselect();
  // The click lands 3 px into the inner line edit. Gaining focus this way must leave nothing
  // selected.
  QTest::mouseClick(spin->lineEdit(), Qt::LeftButton, {}, QPoint(3, spin->lineEdit()->height() / 2));
  ASSERT_TRUE(spin->hasFocus());
  EXPECT_EQ(Selected(), "") << "focus by a click";
}

TEST_F(SpinEditTest, AnErrorInOnChangeIsReportedAndGoesNoFurther) {
  std::vector<std::string> reports;
  // The application's exception handler is swapped for a recorder and put back at the end. The
  // OnChange handler throws on every change.
  auto previous = std::move(Application->OnException);
  Application->OnException = [&](const std::exception& error) { reports.push_back(error.what()); };
  spin->OnChange = [](TObject*) { throw std::runtime_error("Invalid argument to date encode"); };

  // Neither SetValue nor the Up key may let the error escape. Up still steps 10000 to 10001, and
  // each of the two changes yields one report.
  EXPECT_NO_THROW(spin->SetValue(10000));
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->Text(), "10001");
  EXPECT_EQ(reports, (std::vector<std::string>{"Invalid argument to date encode", "Invalid argument to date encode"}));
  Application->OnException = std::move(previous);
}

}  // namespace
