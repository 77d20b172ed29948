// Text from outside the planner (a calendar's summaries, its file's name and
// path, the errors that quote them) is plain text everywhere the window
// shows it: the side panel's list, the sheet's tooltip and accessible name,
// the Calendars and Open Recent menus, and the message bar, whether it says
// a file cannot be read or an export failed. Each hostile text is tried as
// the summary, the file's name and a folder of its path.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "planner/PlannerSheet.h"
#include "planner/PlannerWindow.h"
#include "tests/support/HostileTexts.h"

namespace {

const QDate kDay(2026, 8, 4);

class PlannerText : public ::testing::Test {
protected:
  PlannerText() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QCoreApplication::setOrganizationName("anoteca");
    QCoreApplication::setApplicationName("anoteca-planner");
  }

  // A calendar with one event on kDay whose summary is `text`, and one
  // skipped for want of a start whose summary and UID are `text`, in a file
  // named after `text` in a folder whose path ends in `text` (a "/" in it
  // makes folders; in the file's name it is a division slash).
  QString WriteCalendar(const QString& text) {
    const QString folder = files.path() + "/" + text;
    EXPECT_TRUE(QDir().mkpath(folder));
    QString name = text;
    name.replace(u'/', QChar(0x2215));
    QFile file(folder + "/" + name + ".ics");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QString summary = text;
    summary.replace("\n", "\\n");
    file.write(("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//EN\r\nBEGIN:VEVENT\r\n"
                "UID:hostile@test\r\nDTSTAMP:20000101T000000Z\r\nDTSTART;VALUE=DATE:20260804\r\n"
                "SUMMARY:" + summary + "\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:" + summary +
                "\r\nDTSTAMP:20000101T000000Z\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                   .toUtf8());
    return file.fileName();
  }

  QTemporaryDir config, files;
};

QLabel* LabelSaying(const QWidget& window, const QString& text) {
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

QMenu* MenuTitled(const PlannerWindow& window, const QString& title) {
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (menu->title() == title) return menu;
  return nullptr;
}

// The texts a menu shows, as it fills itself on opening.
QStringList MenuTexts(QMenu& menu) {
  Q_EMIT menu.aboutToShow();
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    // No letter of a name becomes the entry's key.
    EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
    texts.append(ShownMenuText(action->text()));
  }
  return texts;
}

// The tooltip the sheet shows for the day, as it renders.
QString TooltipOf(PlannerSheet& sheet, const QDate& day) {
  QToolTip::hideText();
  const QPoint at = sheet.dayRect(day).center();
  QHelpEvent help(QEvent::ToolTip, at, sheet.mapToGlobal(at));
  QApplication::sendEvent(&sheet, &help);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* tip = qobject_cast<QLabel*>(widget); tip && tip->inherits("QTipLabel") && tip->isVisible())
      return ShownText(*tip);
  ADD_FAILURE() << "no tooltip shows";
  return {};
}

TEST_F(PlannerText, TextFromFilesIsPlainTextEverywhereTheWindowShowsIt) {
  for (const HostileText& hostile : kHostileTexts) {
    SCOPED_TRACE(hostile.name);
    QSettings().clear();  // each text on a window of its own, its menus as new
    const QString path = WriteCalendar(hostile.text);
    const QString fileName = QFileInfo(path).fileName();
    auto window = std::make_unique<PlannerWindow>();
    window->show();
    window->ShowYear(2026);
    window->OpenFiles({path});
    // A summary is read onto one line.
    const QString summary = QString(hostile.text).replace(u'\n', u' ');
    const QString event = summary + " (" + fileName + ")";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->EventsOn(kDay) == QStringList{event}; }, 10000))
        << window->EventsOn(kDay).join('|').toStdString();

    // The side panel's list and its title.
    window->SelectDay(kDay);
    auto* list = window->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), event);
    const QString title = window->Sheet().namesLocale().toString(kDay, QLocale::LongFormat);
    QLabel* dayTitle = LabelSaying(*window, title);
    ASSERT_NE(dayTitle, nullptr);
    EXPECT_EQ(dayTitle->textFormat(), Qt::PlainText);

    // The sheet's tooltip and what a screen reader hears of the day.
    const QString described = title + "\n" + event;
    EXPECT_EQ(TooltipOf(window->Sheet(), kDay), described);
    window->Sheet().setFocusDay(kDay);
    EXPECT_EQ(window->Sheet().accessibleName(), described);

    // The menus name the file and its path.
    QMenu* calendars = MenuTitled(*window, "&Calendars");
    QMenu* recent = MenuTitled(*window, "Open &Recent");
    ASSERT_TRUE(calendars && recent);
    EXPECT_EQ(MenuTexts(*calendars), QStringList{fileName});
    EXPECT_EQ(MenuTexts(*recent), QStringList{path});

    // The message bar: the event skipped, the file gone, then an export
    // that cannot be written.
    ASSERT_TRUE(window->Message().contains("\"" + summary + "\" (" + summary + ")")) << window->Message().toStdString();
    QLabel* bar = LabelSaying(*window, window->Message());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ShownText(*bar), window->Message());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Message().contains(path); }, 10000))
        << window->Message().toStdString();
    EXPECT_EQ(ShownText(*bar), window->Message());
    window->ExportAndReport(QFileInfo(path).path() + "/no such folder/" + fileName + ".png");
    ASSERT_TRUE(window->Message().startsWith("Could not export: ")) << window->Message().toStdString();
    EXPECT_EQ(ShownText(*bar), window->Message());
    EXPECT_EQ(bar->textFormat(), Qt::PlainText);
    QToolTip::hideText();
  }
}

}  // namespace
