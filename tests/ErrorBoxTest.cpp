// The application's error box, the end of every reported error: one box at
// a time, whatever keeps raising errors while it shows; a further message is
// folded into the box that shows, and the next error after it closes opens a
// new box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "tests/support/HostileTexts.h"

namespace {

class ErrorBoxTest : public ::testing::Test {
protected:
  ErrorBoxTest() : previous_(std::move(Application->OnException)) { Application->OnException = {}; }
  ~ErrorBoxTest() override { Application->OnException = std::move(previous_); }

  static std::vector<QMessageBox*> ShowingBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) boxes.push_back(box);
    return boxes;
  }

  // Runs `during` on every turn of the event loop while a box shows, until
  // it returns false; then closes the box with Escape and waits until no box
  // shows. Returns the text the box showed last and counts the boxes seen.
  // Should more boxes stack up, each is closed too, so the test ends.
  std::string WhileTheBoxShows(const std::function<bool(QMessageBox&)>& during) {
    std::set<QMessageBox*> seen;
    std::string text;
    bool closed = false;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const std::vector<QMessageBox*> showing = ShowingBoxes();
      mostShowing = std::max(mostShowing, showing.size());
      seen.insert(showing.begin(), showing.end());
      if (showing.empty()) return;
      if (closed) {
        for (QMessageBox* box : showing) box->reject();
      } else if (!during(*showing.front())) {
        closed = true;
        text = showing.front()->text().toStdString();
        QTest::keyClick(showing.front(), Qt::Key_Escape);
      }
    });
    tick.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed && ShowingBoxes().empty(); }, 10000)) << "the box never closed";
    boxesSeen = seen.size();
    return text;
  }

  std::size_t mostShowing = 0;  // boxes showing at one time, at most
  std::size_t boxesSeen = 0;    // boxes the last WhileTheBoxShows saw

private:
  std::function<void(const std::exception&)> previous_;
};

TEST_F(ErrorBoxTest, ErrorsRaisedWhileABoxShowsOpenNoSecondBox) {
  const std::runtime_error encode("Invalid argument to date encode");
  // A burst before the box has opened, then one error on every turn of its
  // own loop, as a repeating timer or a repaint would raise them.
  for (int i = 0; i < 100; ++i) ReportException(encode);
  int turns = 0;
  const std::string text = WhileTheBoxShows([&](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle().toStdString(), "Anoteca");
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    ReportException(encode);
    if (turns == 20) ReportException(std::runtime_error("Printer on fire"));
    return ++turns < 200;
  });
  EXPECT_EQ(turns, 200);
  EXPECT_EQ(mostShowing, 1u);
  EXPECT_EQ(boxesSeen, 1u) << "a second box opened";
  EXPECT_EQ(text, "Invalid argument to date encode.\nPrinter on fire.");

  // Once the box is closed, the next error brings a box of its own.
  ReportException(encode);
  const std::string next = WhileTheBoxShows([](QMessageBox&) { return false; });
  EXPECT_EQ(next, "Invalid argument to date encode.");
  EXPECT_EQ(boxesSeen, 1u);
  EXPECT_EQ(mostShowing, 1u);
}

TEST_F(ErrorBoxTest, MessagesPastTheBoxsLinesGoToStderr) {
  testing::internal::CaptureStderr();
  constexpr int kMessages = TApplication::kMostErrorBoxLines + 3;
  for (int i = 1; i <= kMessages; ++i) ReportException(std::runtime_error("error " + std::to_string(i)));
  const std::string stderrText = testing::internal::GetCapturedStderr();
  const std::string text = WhileTheBoxShows([](QMessageBox&) { return false; });
  std::string shown, spilled;
  for (int i = 1; i <= kMessages; ++i)
    (i <= TApplication::kMostErrorBoxLines ? shown : spilled) += "error " + std::to_string(i) + ".\n";
  shown.pop_back();
  EXPECT_EQ(text, shown);
  EXPECT_EQ(stderrText, spilled);
  EXPECT_EQ(boxesSeen, 1u);
}

// An error may quote a file's name or a calendar's text: the box shows it
// as written, never as markup, also when it joins a box that shows already.
TEST_F(ErrorBoxTest, ShowsAnErrorsTextAsWritten) {
  for (const HostileText& hostile : kHostileTexts) {
    SCOPED_TRACE(hostile.name);
    const std::runtime_error first("cannot read " + hostile.text.toStdString());
    const std::runtime_error folded("cannot write " + hostile.text.toStdString());
    ReportException(first);
    QString shown;
    int turns = 0;
    WhileTheBoxShows([&](QMessageBox& box) {
      if (turns++ == 0) ReportException(folded);
      if (const auto* label = box.findChild<QLabel*>("qt_msgbox_label")) shown = ShownText(*label);
      return turns < 3;
    });
    EXPECT_EQ(shown.toStdString(), ErrorBoxText(first) + "\n" + ErrorBoxText(folded));
  }
}

}  // namespace
