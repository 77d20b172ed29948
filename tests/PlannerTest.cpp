// The planner window off-screen: a calendar file opened and its day's events
// read through the window's API, the sheet's tooltip text and the focus day
// moved by the keys, the choices remembered across a restart, a broken
// settings file, a file changed on disk followed, a deleted one reported
// inline with the rest kept, and the print path drawing anoteca-render's pages.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSettings>
#include <QSpinBox>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "planner/OpenCalendars.h"
#include "planner/PlannerSheet.h"
#include "planner/PlannerWindow.h"
#include "tests/support/PlannerMenus.h"
#include "tests/support/ProgramRun.h"

namespace {

class Planner : public ::testing::Test {
protected:
  Planner() {
    // Settings go to a folder of the test's own, never the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QCoreApplication::setOrganizationName("anoteca");
    QCoreApplication::setApplicationName("anoteca-planner");
  }
  QString Write(const QString& name, const QByteArray& text) {
    QFile file(files.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return file.fileName();
  }
  std::unique_ptr<PlannerWindow> Start() {
    auto window = std::make_unique<PlannerWindow>();
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Calendars().Reading(); }, 10000));
    return window;
  }
  static bool WaitForEvents(PlannerWindow& window, const QDate& day, const QStringList& events) {
    return QTest::qWaitFor([&] { return window.EventsOn(day) == events; }, 10000);
  }
  QString SettingsFile() const { return config.filePath("anoteca/anoteca-planner.conf"); }

  QTemporaryDir config, files;
};

const QDate kTrip(2026, 8, 4);

void TurnOnWeekNumbers(PlannerWindow& window) { window.findChild<QAction*>("weekNumbers")->setChecked(true); }

TEST_F(Planner, OpensAFileAndListsADaysEventsWithTheirCalendar) {
  const QString list = Write("prazos.txt", "2026-08-03..2026-08-05 Viagem\n2026-08-04 Relatório\n");
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({list});
  ASSERT_TRUE(WaitForEvents(*window, kTrip, {"Viagem (prazos.txt)", "Relatório (prazos.txt)"}))
      << window->EventsOn(kTrip).join('|').toStdString();
  EXPECT_EQ(window->EventsOn(QDate(2026, 8, 6)), QStringList());
  // The sheet marks the span's three days.
  ASSERT_EQ(window->Sheet().marks().size(), 2);
  EXPECT_EQ(window->Sheet().marks()[0].first, QDate(2026, 8, 3));

  // Holidays join in, named as such; the tooltip starts with the date in the names' language.
  window->SelectDay(QDate(2026, 4, 25));
  EXPECT_EQ(window->PanelLines(), QStringList{"Nothing on this day"});
  Choose(*window, "holidays", QString("pt"));
  EXPECT_EQ(window->PanelLines(), QStringList{"Dia da Liberdade (holiday in Portugal)"});
  EXPECT_EQ(window->Sheet().describeDay(QDate(2026, 4, 25)), "Saturday, April 25, 2026\nDia da Liberdade (holiday in Portugal)");

  // A click selects the day and the side panel lists it.
  const QRect trip = window->Sheet().dayRect(kTrip);
  ASSERT_TRUE(trip.isValid());
  QWidget* surface = window->Sheet().childAt(trip.center());
  ASSERT_NE(surface, nullptr);
  QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&window->Sheet(), trip.center()));
  EXPECT_EQ(window->SelectedDay(), kTrip);
  EXPECT_EQ(window->PanelLines(), (QStringList{"Viagem (prazos.txt)", "Relatório (prazos.txt)"}));
}

TEST_F(Planner, TheKeysMoveAFocusDayThatScreenReadersHear) {
  const QString list = Write("prazos.txt", "2026-02-02 Entrega\n");
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({list});
  PlannerSheet& sheet = window->Sheet();
  sheet.setFocus();
  sheet.setFocusDay(QDate(2026, 1, 31));
  struct Step {
    Qt::Key key;
    QDate lands;
  };
  const Step steps[] = {
      {Qt::Key_Right, {2026, 2, 1}},  {Qt::Key_Down, {2026, 2, 8}},    {Qt::Key_Left, {2026, 2, 7}},
      {Qt::Key_Up, {2026, 1, 31}},    {Qt::Key_PageDown, {2026, 2, 28}}, {Qt::Key_Home, {2026, 2, 1}},
      {Qt::Key_End, {2026, 2, 28}},   {Qt::Key_PageUp, {2026, 1, 28}},
  };
  for (const Step& step : steps) {
    QTest::keyClick(&sheet, step.key);
    EXPECT_EQ(sheet.focusDay(), step.lands) << QKeySequence(step.key).toString().toStdString();
  }
  // The sheet's ends hold the focus day on the sheet.
  sheet.setFocusDay(QDate(2026, 12, 31));
  QTest::keyClick(&sheet, Qt::Key_Right);
  EXPECT_EQ(sheet.focusDay(), QDate(2026, 12, 31));
  // The focus day is selected, and its events are the accessible name.
  ASSERT_TRUE(WaitForEvents(*window, QDate(2026, 2, 2), {"Entrega (prazos.txt)"}));
  sheet.setFocusDay(QDate(2026, 2, 2));
  EXPECT_EQ(window->SelectedDay(), QDate(2026, 2, 2));
  EXPECT_TRUE(sheet.accessibleName().endsWith("Entrega (prazos.txt)")) << sheet.accessibleName().toStdString();
}

// The window's shortcuts work wherever the focus is: the year box, focused
// at start, would take Ctrl+E for its own line editing.
TEST_F(Planner, ShortcutsWorkWithTheYearBoxFocused) {
  auto window = Start();
  window->ShowYear(2026);
  auto* yearBox = window->findChild<QSpinBox*>();
  ASSERT_NE(yearBox, nullptr);
  QApplication::setActiveWindow(window.get());
  yearBox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return yearBox->hasFocus(); }, 2000));
  const QKeySequence exportKeys(Qt::CTRL | Qt::Key_E);
  QAction* exportPdf = nullptr;
  for (QAction* action : window->findChildren<QAction*>())
    if (action->shortcut() == exportKeys) exportPdf = action;
  ASSERT_NE(exportPdf, nullptr);
  // Counted instead of opening the file dialog.
  QObject::disconnect(exportPdf, &QAction::triggered, nullptr, nullptr);
  int exports = 0;
  QObject::connect(exportPdf, &QAction::triggered, [&] { ++exports; });
  QTest::keyClick(yearBox, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(exports, 1);
  // Keys no action has still edit the year.
  QTest::keyClick(yearBox, Qt::Key_End);
  QTest::keyClick(yearBox, Qt::Key_Backspace);
  QTest::keyClick(yearBox, Qt::Key_7);
  QTest::keyClick(yearBox, Qt::Key_Enter);
  EXPECT_EQ(yearBox->value(), 2027);
}

TEST_F(Planner, RemembersItsCalendarsAndChoicesAndSurvivesABrokenSettingsFile) {
  const QString a = Write("a.txt", "2026-03-03 A\n"), b = Write("b.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  PlannerChoices chosen;
  {
    auto window = Start();
    window->OpenFiles({a, b});
    TurnOnWeekNumbers(*window);
    Choose(*window, "weekStart", true);
    Choose(*window, "firstMonth", 9);
    Choose(*window, "holidays", QString("br"));
    chosen = window->Choices();
    window->close();
  }
  EXPECT_EQ(chosen.files, (QStringList{a, b}));
  EXPECT_TRUE(chosen.weekNumbers);
  EXPECT_TRUE(chosen.mondayFirst);
  EXPECT_EQ(chosen.firstMonth, 9);
  {
    auto window = Start();
    PlannerChoices again = window->Choices();
    again.geometry = chosen.geometry;  // the window manager's to decide
    EXPECT_EQ(again, chosen);
    EXPECT_TRUE(window->Sheet().weekNumbers());
    EXPECT_EQ(window->Sheet().firstMonth(), 9);
  }

  // Garbage where the settings were: the planner starts as new.
  QFile broken(SettingsFile());
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("\x00\xff[calendars\nfiles=@Variant(\x01\x02)\n[view]\nfirstMonth=99\nweekNumbers=maybe\n=\n", 70);
  broken.close();
  auto window = Start();
  EXPECT_EQ(window->Choices().firstMonth, 1);
  EXPECT_FALSE(window->Choices().weekNumbers);
  EXPECT_TRUE(window->isVisible());
}

// The month menu names the months as the sheet heads them, in the names'
// language, which starts as the system's (English here) and follows a
// language chosen; a language remembered comes back, and one the planner
// does not know gives way to the system's.
TEST_F(Planner, NamesTheMonthsInTheChosenLanguageAndRemembersIt) {
  const auto monthName = [](PlannerWindow& window, int month) {
    return window.findChild<QActionGroup*>("firstMonth")->actions().value(month - 1)->text();
  };
  {
    auto window = Start();
    EXPECT_EQ(monthName(*window, 3), "March");
    Choose(*window, "language", QString("de"));
    EXPECT_EQ(monthName(*window, 3), QString::fromUtf8("März"));
    EXPECT_EQ(window->Sheet().namesLocale().language(), QLocale::German);
    window->close();
  }
  {
    auto window = Start();
    EXPECT_EQ(window->Choices().interfaceLanguage, "de");
    EXPECT_EQ(monthName(*window, 12), "Dezember");
    QAction* checked = window->findChild<QActionGroup*>("language")->checkedAction();
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->data(), QString("de"));
  }
  QSettings settings;
  settings.setValue("view/interfaceLanguage", "xx");
  settings.setValue("view/language", "xx_YY");
  settings.sync();
  auto window = Start();
  EXPECT_EQ(window->Choices().interfaceLanguage, QString());
  EXPECT_EQ(window->Choices().language, QString());
  EXPECT_EQ(monthName(*window, 1), "January");
}

TEST_F(Planner, FollowsAFileChangedOnDiskAndReportsADeletedOneInline) {
  const QString kept = Write("kept.txt", "2026-05-05 Fica\n");
  const QString changing = Write("changing.txt", "2026-05-05 Antes\n");
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({kept, changing});
  const QDate day(2026, 5, 5);
  ASSERT_TRUE(WaitForEvents(*window, day, {"Fica (kept.txt)", "Antes (changing.txt)"}));
  window->Sheet().setFocusDay(day);

  // Written in place, and replaced by a rename as editors save; what a
  // screen reader is told of the focused day follows.
  Write("changing.txt", "2026-05-05 Depois\n");
  EXPECT_TRUE(WaitForEvents(*window, day, {"Fica (kept.txt)", "Depois (changing.txt)"}))
      << window->EventsOn(day).join('|').toStdString();
  EXPECT_TRUE(window->Sheet().accessibleName().endsWith("Depois (changing.txt)"))
      << window->Sheet().accessibleName().toStdString();
  const QString renamed = Write("new.txt", "2026-05-05 Renomeado\n");
  ASSERT_TRUE(QFile::remove(changing));
  ASSERT_TRUE(QFile::rename(renamed, changing));
  EXPECT_TRUE(WaitForEvents(*window, day, {"Fica (kept.txt)", "Renomeado (changing.txt)"}))
      << window->EventsOn(day).join('|').toStdString();

  // Turned invalid, then gone: one message naming it, the other calendar kept.
  Write("changing.txt", "2026-05-05 Fine\n2026-02-30 no such day\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Message().contains("changing.txt:2:"); }, 10000))
      << window->Message().toStdString();
  ASSERT_TRUE(QFile::remove(changing));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Message().contains("changing.txt") &&
                                           !window->Message().contains(":2:"); }, 10000))
      << window->Message().toStdString();
  EXPECT_EQ(window->Message().count('\n'), 0) << "one line for the one file";
  EXPECT_EQ(window->EventsOn(day), QStringList{"Fica (kept.txt)"});
  EXPECT_TRUE(window->isVisible());

  // Back again: read, and the message goes.
  Write("changing.txt", "2026-05-05 De volta\n");
  EXPECT_TRUE(WaitForEvents(*window, day, {"Fica (kept.txt)", "De volta (changing.txt)"}));
  EXPECT_TRUE(window->Message().isEmpty());
}

TEST_F(Planner, MarksEachCalendarsDaysInItsColour) {
  const QString first = Write("first.txt", "2026-05-05 Um\n2026-05-06 Dois\n");
  const QString second = Write("second.txt", "2026-05-07 Três\n");
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({first});
  ASSERT_TRUE(WaitForEvents(*window, QDate(2026, 5, 6), {"Dois (first.txt)"}));
  const QColor firstColor = window->Calendars().Calendars()[0].color;
  ASSERT_EQ(window->Sheet().marks().size(), 2);
  for (const Anoteca::DayMark& mark : window->Sheet().marks()) EXPECT_EQ(mark.color, firstColor);

  window->OpenFiles({second});
  ASSERT_TRUE(WaitForEvents(*window, QDate(2026, 5, 7), {"Três (second.txt)"}));
  const QColor secondColor = window->Calendars().Calendars()[1].color;
  EXPECT_NE(secondColor, firstColor);
  const QList<Anoteca::DayMark> both = window->Sheet().marks();
  ASSERT_EQ(both.size(), 3);
  EXPECT_EQ(both[0].color, firstColor);
  EXPECT_EQ(both[2].color, secondColor);

  // A colour chosen later tints the calendar's marks, also those read next.
  OpenCalendars calendars;
  calendars.SetYears(2026, 2026);
  ASSERT_TRUE(calendars.Open(first, Qt::darkCyan));
  calendars.SetColor(0, Qt::magenta);  // while it is read
  ASSERT_TRUE(QTest::qWaitFor([&] { return !calendars.Reading(); }, 10000));
  ASSERT_EQ(calendars.Calendars()[0].marks.size(), 2);
  for (const Anoteca::DayMark& mark : calendars.Calendars()[0].marks) EXPECT_EQ(mark.color, QColor(Qt::magenta));
  calendars.SetColor(0, Qt::darkGreen);
  for (const Anoteca::DayMark& mark : calendars.Calendars()[0].marks) EXPECT_EQ(mark.color, QColor(Qt::darkGreen));
}

// A calendar of `events` all-day events, each repeating every week.
QByteArray WeeklyCalendar(int events) {
  QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//PT\r\n";
  for (int i = 0; i < events; ++i)
    text += QStringLiteral("BEGIN:VEVENT\r\nUID:%1@test\r\nDTSTAMP:20200101T000000Z\r\n"
                           "DTSTART;VALUE=DATE:202001%2\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:E%1\r\nEND:VEVENT\r\n")
                .arg(i)
                .arg(1 + i % 28, 2, 10, QChar('0'))
                .toUtf8();
  return text + "END:VCALENDAR\r\n";
}

// Years stepped faster than a big file is placed: each reading the next one
// replaces gives up at its next step rather than run to its end beside it,
// and the last year's marks are the ones shown.
TEST_F(Planner, GivesUpTheReadingsOfYearsSteppedPast) {
  const QString big = Write("big.ics", WeeklyCalendar(1000));
  OpenCalendars calendars;
  calendars.SetYears(2026, 2026);
  ASSERT_TRUE(calendars.Open(big));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !calendars.Reading(); }, 20000));
  ASSERT_EQ(calendars.StoppedReadings(), 0u);
  ASSERT_TRUE(calendars.Calendars()[0].problem.isEmpty()) << calendars.Calendars()[0].problem.toStdString();
  for (int year = 2027; year <= 2046; ++year) calendars.SetYears(year, year);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !calendars.Reading() && calendars.StoppedReadings() == 19; }, 20000))
      << calendars.StoppedReadings() << " of the 19 readings stepped past gave up";
  const QList<Anoteca::DayMark>& marks = calendars.Calendars()[0].marks;
  ASSERT_FALSE(marks.isEmpty());
  EXPECT_EQ(marks.front().first.year(), 2046);
  EXPECT_EQ(marks.back().last.year(), 2046);
}

// A named pipe remembered from an earlier run is not opened at start (a
// reading of it may wait for ever): it keeps its place with the reason and
// Retry. Asked for, it is read; while its writer is silent the calendar
// says it is still reading, and what the writer then gives is shown.
TEST_F(Planner, ReadsAPipeRememberedOnlyWhenAskedAndSaysWhileItWaits) {
  const QString pipe = files.filePath("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString plain = Write("plain.txt", "2026-05-05 Simples\n");
  {
    QSettings settings;
    settings.setValue("calendars/files", QStringList{pipe, plain});
  }
  auto window = Start();
  window->ShowYear(2026);
  ASSERT_TRUE(WaitForEvents(*window, QDate(2026, 5, 5), {"Simples (plain.txt)"}));
  ASSERT_EQ(window->Calendars().Calendars().size(), 2u);
  const OpenCalendar& held = window->Calendars().Calendars()[0];
  EXPECT_TRUE(held.held);
  EXPECT_FALSE(held.reading);
  EXPECT_TRUE(window->Message().contains("pipe.txt: a named pipe, not read at start")) << window->Message().toStdString();
  auto* retry = window->findChild<QToolButton*>("retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->isVisible());

  retry->click();
  EXPECT_TRUE(window->Calendars().Reading());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Message().contains("pipe.txt: still reading"); }, kSlowReadingMs + 5000))
      << window->Message().toStdString();
  {
    QFile writer(pipe);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write("2026-05-05 Do cano\n");
  }
  EXPECT_TRUE(WaitForEvents(*window, QDate(2026, 5, 5), {"Do cano (pipe.txt)", "Simples (plain.txt)"}))
      << window->EventsOn(QDate(2026, 5, 5)).join('|').toStdString();
  EXPECT_TRUE(window->Message().isEmpty()) << window->Message().toStdString();

  // The pipe gave its text once; export draws what the window holds of it.
  ASSERT_EQ(window->ExportTo(files.filePath("exported.pdf")), QString());
  EXPECT_TRUE(RunProgram("pdftotext", {files.filePath("exported.pdf"), "-"}).out.contains("Do cano"));
}

// Every view of a calendar takes the marks the window read: the day's list,
// the tooltip, the sheet's own texts, the printed and the exported legend.
// One change to the file shows in all of them, under the calendar's own name.
TEST_F(Planner, ATextChangedInTheFileShowsInEveryView) {
  const QDate day(2026, 5, 5);
  const auto calendar = [](const char* summary) {
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nX-WR-CALNAME:Família\r\n"
                      "BEGIN:VEVENT\r\nUID:d1\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260505\r\n"
                      "SUMMARY:") + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  };
  const QString path = Write("familia.ics", calendar("Dentista"));
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({path});
  window->SelectDay(day);
  const auto printed = [&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.filePath("printed.pdf"));
    window->PrintOn(printer);
    return RunProgram("pdftotext", {files.filePath("printed.pdf"), "-"}).out;
  };
  const auto exported = [&] {
    EXPECT_EQ(window->ExportTo(files.filePath("exported.pdf")), QString());
    return RunProgram("pdftotext", {files.filePath("exported.pdf"), "-"}).out;
  };
  for (const char* text : {"Dentista", "Ortodontista"}) {
    SCOPED_TRACE(text);
    if (QByteArray(text) != "Dentista") Write("familia.ics", calendar(text));
    const QString line = QString::fromUtf8(text) + QString::fromUtf8(" (Família)");
    ASSERT_TRUE(WaitForEvents(*window, day, {line})) << window->EventsOn(day).join('|').toStdString();
    EXPECT_EQ(window->PanelLines(), QStringList{line});
    EXPECT_TRUE(window->Sheet().describeDay(day).endsWith("\n" + line));
    EXPECT_EQ(window->Sheet().textsOn(day), QStringList{text});
    const QString legend = QString::fromUtf8("2026-05-05 ") + text;
    EXPECT_TRUE(printed().contains(legend));
    EXPECT_TRUE(exported().contains(legend));
  }
  EXPECT_FALSE(printed().contains("Dentista"));
}

// A file that could not be read for its permissions is read again once they
// change (chmod moves only its change time), and is offered Retry meanwhile.
// Root reads any file: this runs as another user (PlannerTestAsAnotherUser).
TEST_F(Planner, ReadsAgainAFileWhosePermissionsChanged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of any mode; run as another user";
  const QString locked = Write("locked.txt", "2026-06-06 Fechado\n");
  ASSERT_TRUE(QFile::setPermissions(locked, {}));
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({locked});
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Message().contains("Permission denied"); }, 10000))
      << window->Message().toStdString();
  auto* retry = window->findChild<QToolButton*>("retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->isVisible());

  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_TRUE(WaitForEvents(*window, QDate(2026, 6, 6), {"Fechado (locked.txt)"}))
      << window->Message().toStdString();
  EXPECT_TRUE(window->Message().isEmpty()) << window->Message().toStdString();
}

// 100,000 paths remembered, a settings file grown without bound: read in
// one pass, and kept within the planner's own limits when read and written.
TEST_F(Planner, KeepsRememberedPathsWithinItsLimits) {
  QStringList paths, colors;
  for (int i = 0; i < 100'000; ++i) {
    paths.append(files.filePath(QStringLiteral("c%1.txt").arg(i % 50'000)));  // each twice
    colors.append(QColor::fromRgb(static_cast<QRgb>(i)).name());
  }
  {
    // Written as QSettings writes lists, but at once: QSettings' own writer
    // grows its text a piece at a time, which takes minutes for 100,000
    // paths in a sanitized build.
    const auto list = [](const QStringList& values) {
      QStringList quoted;
      for (const QString& value : values) quoted.append('"' + value + '"');
      return quoted.join(", ").toUtf8();
    };
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[calendars]\nfiles=" + list(QStringList{paths[0], paths[0]} + paths) + "\ncolors=" +
               list(QStringList{"#123456", "#654321"} + colors) + "\nrecent=" + list(paths) + "\n");
  }
  QSettings settings;
  const PlannerChoices read = LoadChoices(settings);
  ASSERT_EQ(read.files.size(), 16);
  EXPECT_EQ(read.files.mid(0, 2), (QStringList{paths[0], paths[1]}));
  // Each file keeps the colour written beside it, its repeats left out.
  EXPECT_EQ(read.colors.mid(0, 3), (QList<QColor>{QColor("#123456"), QColor(colors[1]), QColor(colors[2])}));
  EXPECT_EQ(read.recent.size(), kMaxRecentFiles);

  PlannerChoices many = read;
  many.files = many.recent = paths;
  ASSERT_TRUE(SaveChoices(settings, many));
  QSettings again;
  EXPECT_EQ(again.value("calendars/files").toStringList().size(), 16);
  EXPECT_EQ(again.value("calendars/recent").toStringList().size(), kMaxRecentFiles);
}

// Choices that cannot be saved are said in the message bar; a settings file
// far larger than any the planner writes is not read, nor written back.
TEST_F(Planner, SaysWhenItsChoicesCannotBeSavedAndSetsAsideAHugeSettingsFile) {
  {
    // A file where the settings' folder should be: it cannot be made.
    QFile inTheWay(config.filePath("anoteca"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    auto window = Start();
    EXPECT_TRUE(window->Message().isEmpty()) << window->Message().toStdString();
    TurnOnWeekNumbers(*window);
    EXPECT_TRUE(window->Message().startsWith("Your choices could not be saved to")) << window->Message().toStdString();
    inTheWay.remove();
    TurnOnWeekNumbers(*window);  // no change: nothing saved, the message stays
    Choose(*window, "weekStart", true);
    EXPECT_TRUE(window->Message().isEmpty()) << window->Message().toStdString();
  }

  QFile garbage(SettingsFile());
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray block(1 << 16, '\0');
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7919) % 251);
  for (int i = 0; i < 144; ++i) garbage.write(block);  // 9 MiB
  garbage.close();
  auto window = Start();
  EXPECT_TRUE(window->Message().contains("too large to be the planner's")) << window->Message().toStdString();
  EXPECT_EQ(window->Choices().firstMonth, 1);
  Choose(*window, "firstMonth", 3);
  window->close();
  EXPECT_LT(QFileInfo(SettingsFile()).size(), 4096);
  EXPECT_EQ(QFileInfo(SettingsFile() + ".unreadable").size(), 9 << 20);
  QSettings settings;
  EXPECT_EQ(LoadChoices(settings).firstMonth, 3);
}

TEST_F(Planner, PrintsTheSamePagesAnotecaRenderWrites) {
  const QString list = Write("prazos.txt", "2026-10-02 Prazo\n2027-03-01..2027-03-05 Exames\n");
  auto window = Start();
  window->ShowYear(2026);
  window->OpenFiles({list});
  Choose(*window, "holidays", QString("pt"));
  Choose(*window, "firstMonth", 9);
  TurnOnWeekNumbers(*window);
  ASSERT_TRUE(WaitForEvents(*window, QDate(2027, 3, 2), {"Exames (prazos.txt)"}));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(files.filePath("printed.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  window->PrintOn(printer);
  const QString rendered = files.filePath("rendered.pdf");
  // The sheet's names are the system's English, and print so.
  const Outcome render = RunProgram(ANOTECA_RENDER, {"--from", "2026-09", "--holidays", "pt", "--week-numbers",
                                                     "--lang", "en_US", "--marks", list, rendered});
  ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
  const QString printedText = RunProgram("pdftotext", {"-layout", files.filePath("printed.pdf"), "-"}).out;
  const QString renderedText = RunProgram("pdftotext", {"-layout", rendered, "-"}).out;
  EXPECT_TRUE(printedText.contains("Exames"));
  EXPECT_EQ(printedText, renderedText);

  // Export writes the file the tool would, in the look chosen in the window.
  const Outcome screen = RunProgram(ANOTECA_RENDER, {"--from", "2026-09", "--holidays", "pt", "--week-numbers",
                                                     "--lang", "en_US", "--marks", list, "--screen-look", rendered});
  ASSERT_EQ(screen.exitCode, 0) << screen.err.toStdString();
  ASSERT_EQ(window->ExportTo(files.filePath("exported.pdf")), QString());
  EXPECT_EQ(RunProgram("pdftotext", {"-layout", files.filePath("exported.pdf"), "-"}).out,
            RunProgram("pdftotext", {"-layout", rendered, "-"}).out);
}

}  // namespace
