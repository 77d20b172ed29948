// Anoteca::YearCalendar through its public API alone, as a program using the
// library meets it: properties as Designer sets them, events from QTest's
// mouse, and pictures compared with anoteca-render's.

#include <gtest/gtest.h>

#include <Anoteca/YearCalendar.h>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

using Anoteca::DayMark;
using Anoteca::YearCalendar;

namespace {

QImage Picture(YearCalendar& calendar) {
  calendar.resize(calendar.sizeHint());
  return calendar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// anoteca-render's PNG for the arguments, or a null image with the failure
// recorded.
QImage Rendered(QStringList arguments) {
  QTemporaryDir dir;
  const QString file = dir.filePath("sheet.png");
  QProcess render;
  render.start(ANOTECA_RENDER, arguments << "--today" << "none" << file);
  EXPECT_TRUE(render.waitForFinished(30000));
  EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The control's defaults, where the main window's design (the exporter's
// default) differs, and the widget's background from the palette.
QStringList ControlDefaults(const YearCalendar& calendar) {
  return {"--year", "1998", "--border", "lowered", "--color", "saturday=black",
          "--color", "background=" + calendar.backgroundColor().name()};
}

QColor Rgb(QRgb rgb) { return QColor::fromRgb(rgb); }

QWidget* Sheet(YearCalendar& calendar) { return calendar.childAt(calendar.rect().center()); }

// The centre of `date`'s rectangle in the sheet's own coordinates, where
// QTest's mouse events for the sheet are given.
QPoint OnSheet(YearCalendar& calendar, const QDate& date) {
  return Sheet(calendar)->mapFrom(&calendar, calendar.dayRect(date).center());
}

}  // namespace

// Every property of the widget's own: its default, and a value the control
// accepts, written and read back through QMetaProperty as Designer does.
TEST(YearCalendarProperties, RoundTripThroughTheMetaObjectWithTheControlsDefaults) {
  YearCalendar calendar;
  calendar.setPalette(QPalette(Rgb(0xd4d0c8)));  // the background follows it
  const QList<DayMark> someMarks{{QDate(1998, 4, 25), QDate(1998, 4, 25), Rgb(0xffc8c8), "Liberdade"}};
  struct Row {
    QVariant initial, other;
  };
  const std::map<QString, Row> table{
      {"year", {1998, 2026}},
      {"displayYear", {false, true}},
      {"ctl3D", {true, false}},
      {"monthColor", {Rgb(0x000080), Rgb(0x112233)}},
      {"curMonthColor", {Rgb(0x0000ff), Rgb(0x112233)}},
      {"curMonthMode", {QVariant::fromValue(YearCalendar::MonthForeground),
                        QVariant::fromValue(YearCalendar::MonthBackground)}},
      {"saturdayColor", {Rgb(0x000000), Rgb(0x112233)}},
      {"sundayColor", {Rgb(0xff0000), Rgb(0x112233)}},
      {"weekColor", {Rgb(0x800000), Rgb(0x112233)}},
      {"curDayColor", {Rgb(0x0000ff), Rgb(0x112233)}},
      {"lineColor", {Rgb(0x000000), Rgb(0x112233)}},
      {"textColor", {Rgb(0x000000), Rgb(0x112233)}},
      {"backgroundColor", {Rgb(0xd4d0c8), Rgb(0x112233)}},
      {"numColumns", {4, 6}},
      {"vertDayGap", {0, 50}},
      {"horzDayGap", {8, 1}},
      {"vertMonthGap", {8, 2}},
      {"horzMonthGap", {10, 255}},
      {"lines", {true, false}},
      {"border", {QVariant::fromValue(YearCalendar::LoweredBorder), QVariant::fromValue(YearCalendar::RaisedBorder)}},
      {"startingDay", {QVariant::fromValue(YearCalendar::Sunday), QVariant::fromValue(YearCalendar::Monday)}},
      {"weekNumbers", {false, true}},
      {"weekendStyle", {QVariant::fromValue(YearCalendar::WeekendStyle(YearCalendar::Plain)),
                        QVariant::fromValue(YearCalendar::Bold | YearCalendar::StrikeOut)}},
      {"holidays", {QVariant::fromValue(YearCalendar::NoHolidays), QVariant::fromValue(YearCalendar::BrazilHolidays)}},
      {"namesLocale", {QLocale(QLocale::Portuguese, QLocale::Portugal), QLocale(QLocale::French, QLocale::France)}},
      {"marks", {QVariant::fromValue(QList<DayMark>{}), QVariant::fromValue(someMarks)}},
      {"firstMonth", {1, 9}},
      {"selectedDate", {QDate(1899, 12, 30), {}}},
  };
  const QMetaObject& meta = YearCalendar::staticMetaObject;
  ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), static_cast<int>(table.size()));
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    SCOPED_TRACE(property.name());
    const auto row = table.find(QString::fromLatin1(property.name()));
    ASSERT_NE(row, table.end()) << "a property the table does not know";
    EXPECT_EQ(property.read(&calendar), row->second.initial);
    if (!property.isWritable()) continue;
    QSignalSpy changed(&calendar, property.notifySignal());
    ASSERT_TRUE(property.write(&calendar, row->second.other));
    EXPECT_EQ(property.read(&calendar), row->second.other);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(property.write(&calendar, row->second.other));
    EXPECT_EQ(changed.count(), 1) << "an equal value changes nothing";
  }
}

// Values outside what the control accepts are ignored, as its setters do.
TEST(YearCalendarProperties, FollowTheControlsSetterRules) {
  struct Case {
    const char* property;
    QVariant value;
    QVariant expected;
  };
  const Case cases[] = {
      {"numColumns", 0, 4},     {"numColumns", 5, 4},        {"numColumns", 7, 4},
      {"numColumns", 262, 4},   {"numColumns", 1, 1},        {"vertDayGap", 51, 0},
      {"vertDayGap", 257, 0},    {"horzDayGap", 0, 8},        {"horzDayGap", 256, 8},
      {"vertMonthGap", 1, 8},   {"horzMonthGap", 0, 10},     {"horzMonthGap", 266, 10},
      {"year", 99, 1999},       {"year", 0, 1900},           {"year", -5, 1895},
      {"year", 100, 100},       {"year", 100000, 100000},
      {"monthColor", QColor(10, 20, 30, 128), Rgb(0x000080)},
      {"monthColor", QColor(), Rgb(0x000080)},
      {"backgroundColor", QColor(0, 0, 0, 0), Rgb(0xd4d0c8)},
      {"weekendStyle", QVariant::fromValue(YearCalendar::WeekendStyle(16)),
       QVariant::fromValue(YearCalendar::WeekendStyle(YearCalendar::Plain))},
      {"border", 9, QVariant::fromValue(YearCalendar::LoweredBorder)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.value.toString().toStdString());
    YearCalendar calendar;
    calendar.setPalette(QPalette(Rgb(0xd4d0c8)));
    calendar.setProperty(c.property, c.value);
    EXPECT_EQ(calendar.property(c.property), c.expected);
  }
}

// The widget with nothing set draws what the exporter draws with the
// control's defaults: the sheet is the control's, names and all.
TEST(YearCalendarPicture, DefaultEqualsTheExportersPicture) {
  YearCalendar calendar;
  const QImage widget = Picture(calendar);
  const QImage exported = Rendered(ControlDefaults(calendar));
  ASSERT_EQ(widget.size(), exported.size());
  EXPECT_TRUE(widget == exported);
  EXPECT_EQ(calendar.sizeHint(), exported.size());
}

TEST(YearCalendarPicture, ContentEqualsTheExportersPicture) {
  YearCalendar calendar;
  calendar.setYear(2010);  // a year past: the widget's today is the clock's
  calendar.setStartingDay(YearCalendar::Monday);
  calendar.setNumColumns(6);
  calendar.setWeekNumbers(true);
  calendar.setHolidays(YearCalendar::PortugalHolidays);
  calendar.setNamesLocale(QLocale(QLocale::French, QLocale::France));
  const QImage widget = Picture(calendar);
  QStringList arguments = ControlDefaults(calendar);
  arguments[1] = "2010";
  const QImage exported = Rendered(arguments << "--start-day" << "monday" << "--columns" << "6"
                                             << "--week-numbers" << "--holidays" << "pt" << "--lang" << "fr_FR");
  ASSERT_EQ(widget.size(), exported.size());
  EXPECT_TRUE(widget == exported);
}

// Two calendars in two languages in one process each draw their own names:
// the control reads names from tables the whole process shares.
TEST(YearCalendarPicture, EachCalendarKeepsItsLanguage) {
  YearCalendar french, portuguese;
  french.setNamesLocale(QLocale(QLocale::French));
  const QImage frenchAlone = Picture(french);
  const QImage portugueseAlone = Picture(portuguese);
  EXPECT_FALSE(frenchAlone == portugueseAlone);
  french.update();
  EXPECT_TRUE(Picture(french) == frenchAlone);
  // The C locale names no language: the default names stand.
  YearCalendar c;
  c.setNamesLocale(QLocale::c());
  EXPECT_TRUE(Picture(c) == portugueseAlone);
}

// A mark fills its days' cells; the first in the list wins a day two marks
// cover; a mark out of order (last before first) draws nothing; a mark
// beyond the year shown is clipped to it.
TEST(YearCalendarMarks, OverlapOrderAndBadSpans) {
  YearCalendar calendar;
  const QColor red(0xff8080), green(0x80ff80), blue(0x8080ff);
  calendar.setMarks({{QDate(1998, 3, 10), QDate(1998, 3, 12), red, "first"},
                     {QDate(1998, 3, 1), QDate(1998, 3, 31), green, "second"},
                     {QDate(1998, 5, 9), QDate(1998, 5, 2), blue, "backwards"},
                     {QDate(1, 1, 1), QDate(9999, 12, 31), QColor(), "all"}});
  const QImage picture = Picture(calendar);
  const auto fill = [&](const QDate& date) {
    const QRect r = calendar.dayRect(date);
    return picture.pixelColor(r.left() + 1, r.bottom());
  };
  EXPECT_EQ(fill(QDate(1998, 3, 11)), red);
  EXPECT_EQ(fill(QDate(1998, 3, 20)), green);
  EXPECT_NE(fill(QDate(1998, 5, 5)), blue);
  EXPECT_NE(fill(QDate(1998, 6, 5)), calendar.backgroundColor()) << "the unbounded mark in its default tint";
  EXPECT_EQ(calendar.textsOn(QDate(1998, 3, 11)), (QStringList{"first", "second", "all"}));
  EXPECT_EQ(calendar.textsOn(QDate(1998, 5, 5)), QStringList{"all"});
}

TEST(YearCalendarMarks, HolidaysAreNamedForTooltips) {
  YearCalendar calendar;
  calendar.setHolidays(YearCalendar::PortugalHolidays);
  EXPECT_EQ(calendar.textsOn(QDate(2026, 4, 25)), QStringList{"Dia da Liberdade"});
  EXPECT_TRUE(calendar.textsOn(QDate(2026, 4, 24)).isEmpty());
}

// Every day of the year is picked inside its own rectangle, for a table of
// layouts: dayRect and dateAt are inverses.
TEST(YearCalendarPicking, EveryDayIsPickedInsideItsRectangle) {
  struct Layout {
    int columns, horzDayGap, vertDayGap;
    YearCalendar::StartDay start;
    bool weekNumbers;
  };
  for (const Layout& layout : {Layout{4, 8, 0, YearCalendar::Sunday, false}, Layout{6, 3, 5, YearCalendar::Monday, true},
                               Layout{1, 9, 1, YearCalendar::Sunday, true}}) {
    YearCalendar calendar;
    calendar.setYear(2024);
    calendar.setNumColumns(layout.columns);
    calendar.setHorzDayGap(layout.horzDayGap);
    calendar.setVertDayGap(layout.vertDayGap);
    calendar.setStartingDay(layout.start);
    calendar.setWeekNumbers(layout.weekNumbers);
    EXPECT_FALSE(calendar.dayRect(QDate(2024, 1, 1)).isValid()) << "nothing measured before the first paint";
    Picture(calendar);
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
      const QRect r = calendar.dayRect(day);
      ASSERT_TRUE(r.isValid()) << day.toString(Qt::ISODate).toStdString();
      ASSERT_EQ(calendar.dateAt(r.topLeft()), day) << day.toString(Qt::ISODate).toStdString();
      ASSERT_EQ(calendar.dateAt(r.bottomRight()), day) << day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_FALSE(calendar.dayRect(QDate(2025, 1, 1)).isValid());
    EXPECT_FALSE(calendar.dateAt(QPoint(-1, 5)).isValid());
  }
}

// QTest's mouse reaches the four signals in the control's order, with the
// day, the button and the keys.
TEST(YearCalendarEvents, MouseInputReachesTheSignals) {
  YearCalendar calendar;
  calendar.show();
  QStringList log;
  const auto day = [](const QDate& d) { return d.toString(Qt::ISODate); };
  QObject::connect(&calendar, &YearCalendar::mousePressed, [&](const QDate& d, Qt::MouseButton b, Qt::KeyboardModifiers k) {
    log << QString("press %1 %2 %3").arg(day(d)).arg(b).arg(k.toInt());
  });
  QObject::connect(&calendar, &YearCalendar::mouseReleased, [&](const QDate& d, Qt::MouseButton b, Qt::KeyboardModifiers k) {
    log << QString("release %1 %2 %3").arg(day(d)).arg(b).arg(k.toInt());
  });
  QObject::connect(&calendar, &YearCalendar::clicked, [&](const QDate& d) { log << "click " + day(d); });
  QObject::connect(&calendar, &YearCalendar::doubleClicked, [&](const QDate& d) { log << "double " + day(d); });
  QSignalSpy hovered(&calendar, &YearCalendar::hoveredDateChanged);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
  const QPoint may5 = OnSheet(calendar, QDate(1998, 5, 5));
  const QPoint dec31 = OnSheet(calendar, QDate(1998, 12, 31));
  QWidget* sheet = Sheet(calendar);
  QTest::mouseClick(sheet, Qt::LeftButton, Qt::ShiftModifier, may5);
  QTest::mouseClick(sheet, Qt::RightButton, Qt::ControlModifier, dec31);
  // A double click as a mouse makes it: a click, then the second press
  // arriving as a double click, then its release.
  QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, may5);
  QTest::mouseDClick(sheet, Qt::LeftButton, Qt::NoModifier, may5);
  QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, may5);
  const QString left = QString::number(Qt::LeftButton), right = QString::number(Qt::RightButton);
  const QString shift = QString::number(Qt::ShiftModifier), ctrl = QString::number(Qt::ControlModifier);
  EXPECT_EQ(log, (QStringList{"press 1998-05-05 " + left + " " + shift, "click 1998-05-05",
                              "release 1998-05-05 " + left + " " + shift, "press 1998-12-31 " + right + " " + ctrl,
                              "release 1998-12-31 " + right + " " + ctrl, "press 1998-05-05 " + left + " 0",
                              "click 1998-05-05", "release 1998-05-05 " + left + " 0", "double 1998-05-05",
                              "press 1998-05-05 " + left + " 0", "release 1998-05-05 " + left + " 0"}))
      << log.join('\n').toStdString();
  EXPECT_EQ(calendar.selectedDate(), QDate(1998, 5, 5));

  hovered.clear();
  QTest::mouseMove(sheet, dec31);
  QTest::mouseMove(sheet, dec31 + QPoint(1, 0));
  QTest::mouseMove(sheet, may5);
  ASSERT_EQ(hovered.count(), 2);
  EXPECT_EQ(hovered[0][0].toDate(), QDate(1998, 12, 31));
  EXPECT_EQ(hovered[1][0].toDate(), QDate(1998, 5, 5));
}

// With no receiver the calendar picks nothing, as the control with no
// handler: the selected date stays and no box is drawn.
TEST(YearCalendarEvents, NoReceiverPicksNothing) {
  YearCalendar calendar;
  calendar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
  const QImage before = Picture(calendar);
  const QPoint may5 = OnSheet(calendar, QDate(1998, 5, 5));
  QTest::mousePress(Sheet(calendar), Qt::LeftButton, Qt::NoModifier, may5);
  EXPECT_TRUE(Picture(calendar) == before);
  QTest::mouseRelease(Sheet(calendar), Qt::LeftButton, Qt::NoModifier, may5);
  EXPECT_EQ(calendar.selectedDate(), QDate(1899, 12, 30));
}

// A year the control cannot draw: the message comes as a signal, once for
// each change (the paints that only repeat it, as when the failed paint
// resized the sheet, stay quiet), the frame and January's name are drawn,
// and nothing can be picked.
TEST(YearCalendarErrors, AnUndrawableYearIsASignalNotABox) {
  YearCalendar calendar;
  QSignalSpy errors(&calendar, &YearCalendar::drawError);
  calendar.setYear(100000);
  calendar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
  if (errors.isEmpty()) errors.wait(2000);
  QTest::qWait(50);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toString(), "Invalid argument to date encode.");
  const QImage undrawable = Picture(calendar);
  EXPECT_FALSE(calendar.dayRect(QDate(1998, 1, 1)).isValid());
  EXPECT_FALSE(calendar.dateAt(QPoint(40, 40)).isValid());
  calendar.setYear(100001);
  QTest::qWait(50);
  EXPECT_EQ(errors.count(), 2);
  calendar.setYear(0);  // 1900 again
  QTest::qWait(50);
  EXPECT_EQ(errors.count(), 2);
  EXPECT_FALSE(Picture(calendar) == undrawable);
}

// A receiver may delete the calendar from any signal the mouse raises (a
// dialog closed by a click on a day), as it may a QPushButton from its
// clicked(): the program goes on, and nothing of the calendar is touched
// after. Each signal is tried on a calendar of its own, driven by moves, a
// click and a double click until it is gone.
TEST(YearCalendarEvents, AReceiverMayDeleteTheCalendarFromEachMouseSignal) {
  using Connect = std::function<void(YearCalendar*, std::function<void()>)>;
  const std::pair<const char*, Connect> signalsToTry[] = {
      {"mousePressed", [](YearCalendar* c, auto f) { QObject::connect(c, &YearCalendar::mousePressed, f); }},
      {"mouseReleased", [](YearCalendar* c, auto f) { QObject::connect(c, &YearCalendar::mouseReleased, f); }},
      {"clicked", [](YearCalendar* c, auto f) { QObject::connect(c, &YearCalendar::clicked, f); }},
      {"doubleClicked", [](YearCalendar* c, auto f) { QObject::connect(c, &YearCalendar::doubleClicked, f); }},
      {"hoveredDateChanged", [](YearCalendar* c, auto f) { QObject::connect(c, &YearCalendar::hoveredDateChanged, f); }},
  };
  for (const auto& [name, connect] : signalsToTry) {
    SCOPED_TRACE(name);
    QWidget window;
    auto* calendar = new YearCalendar(&window);
    window.resize(calendar->sizeHint());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPointer<YearCalendar> alive(calendar);
    // `delete`, as a slot may do, not deleteLater.
    connect(calendar, [alive] { delete alive.data(); });
    const QPoint may5 = OnSheet(*calendar, QDate(1998, 5, 5));
    const QPoint dec31 = OnSheet(*calendar, QDate(1998, 12, 31));
    QWidget* sheet = Sheet(*calendar);
    const std::function<void()> steps[] = {
        [&] { QTest::mouseMove(sheet, dec31); },
        [&] { QTest::mouseMove(sheet, may5); },
        [&] { QTest::mousePress(sheet, Qt::LeftButton, Qt::NoModifier, may5); },
        [&] { QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, may5); },
        [&] { QTest::mouseDClick(sheet, Qt::LeftButton, Qt::NoModifier, may5); },
        [&] { QTest::mouseRelease(sheet, Qt::LeftButton, Qt::NoModifier, may5); },
    };
    for (const auto& step : steps) {
      if (!alive) break;
      step();
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(alive.isNull()) << "the signal never came";
    // The window and its event loop carry on.
    QTest::mouseClick(&window, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
  }
}

namespace {

// The smallest rectangle holding every pixel of the picture that is not
// the background: the sheet's frame, lines and text.
QRect InkBox(const QImage& picture, const QColor& background) {
  const QRgb paper = background.rgb();
  QRect box;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (line[x] != paper) box |= QRect(x, y, 1, 1);
  }
  return box;
}

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The height of a day's picking rectangle at the default calendar's natural size.
int NaturalDayHeight() {
  YearCalendar natural;
  Picture(natural);
  return natural.dayRect(QDate(1998, 1, 1)).height();
}

// What the sheet of a calendar grown to fill its widget must show: most of
// the widget's width or height covered and the margins shared alike, the
// text grown nearly as much as the room allows (the font grows in whole
// pixels), and every day of the year picked inside its own rectangle,
// which lies inside the widget.
void ExpectFills(YearCalendar& calendar, const QImage& picture) {
  const QSize natural = calendar.sizeHint();
  const double room = std::min(double(calendar.width()) / natural.width(), double(calendar.height()) / natural.height());
  EXPECT_GE(calendar.dayRect(QDate(1998, 1, 1)).height(), 0.85 * room * NaturalDayHeight()) << "room for " << room << "x";
  // In the picture's pixels, which are the screen's.
  const QRect ink = InkBox(picture, calendar.backgroundColor());
  const QRect all = picture.rect();
  const double pixel = picture.devicePixelRatio();
  EXPECT_TRUE(ink.width() >= 0.9 * all.width() || ink.height() >= 0.9 * all.height())
      << ink.width() << "x" << ink.height() << " in " << all.width() << "x" << all.height();
  EXPECT_LE(std::abs(ink.left() - (all.right() - ink.right())), pixel) << "centred across";
  EXPECT_LE(std::abs(ink.top() - (all.bottom() - ink.bottom())), pixel) << "centred down";
  for (QDate day(1998, 1, 1); day.year() == 1998; day = day.addDays(1)) {
    const QRect r = calendar.dayRect(day);
    ASSERT_TRUE(calendar.rect().contains(r)) << day.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(calendar.dateAt(r.topLeft()), day) << day.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(calendar.dateAt(r.bottomRight()), day) << day.toString(Qt::ISODate).toStdString();
  }
  EXPECT_FALSE(calendar.dateAt(QPoint(0, 0)).isValid()) << "the margin picks nothing";
}

}  // namespace

// The widget takes the room it is given: its size policy, and the sheet's
// natural and least sizes, none of which a resize changes.
TEST(YearCalendarFill, ExpandsFromItsNaturalSizeAndShrinksToALegibleOne) {
  YearCalendar calendar;
  EXPECT_EQ(calendar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(calendar.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  const QSize natural = calendar.sizeHint(), least = calendar.minimumSizeHint();
  EXPECT_EQ(natural, QSize(596, 336)) << "the control's own size in its own font";
  EXPECT_LT(least.width(), natural.width());
  EXPECT_LT(least.height(), natural.height());
  calendar.resize(1600, 1000);
  Grab(calendar);
  EXPECT_EQ(calendar.sizeHint(), natural);
  EXPECT_EQ(calendar.minimumSizeHint(), least);

  // A font set on the widget is the sheet's natural one: at its size hint
  // the sheet fills the widget, drawn in that very font.
  QFont big("DejaVu Sans");
  big.setPixelSize(22);
  calendar.setFont(big);
  EXPECT_GT(calendar.sizeHint().width(), natural.width());
  EXPECT_GT(calendar.sizeHint().height(), natural.height());
  EXPECT_LT(calendar.minimumSizeHint().width(), calendar.sizeHint().width());
  calendar.resize(calendar.sizeHint());
  const QImage fitted = Grab(calendar);
  EXPECT_EQ(InkBox(fitted, calendar.backgroundColor()), calendar.rect());
  EXPECT_EQ(calendar.dayRect(QDate(1998, 1, 1)).height(), QFontMetrics(big).height());
}

// Given room, the sheet grows to fill it, drawn afresh (the text larger,
// the days picked where they are drawn), whether the widget is resized
// alone, laid out with a label, or changes its columns while large.
TEST(YearCalendarFill, TheSheetFillsTheRoomItIsGiven) {
  {
    SCOPED_TRACE("resized to 1600 x 1000");
    YearCalendar calendar;
    calendar.resize(1600, 1000);
    ExpectFills(calendar, Grab(calendar));
    EXPECT_GE(calendar.dayRect(QDate(1998, 1, 1)).height(), 2 * NaturalDayHeight());
  }
  {
    SCOPED_TRACE("in a QVBoxLayout of 1200 x 800 under a label");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("A year"));
    auto* calendar = new YearCalendar;
    layout->addWidget(calendar);
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(calendar->width(), 1100);
    EXPECT_GE(calendar->height(), 700);
    ExpectFills(*calendar, Grab(*calendar));
  }
  {
    SCOPED_TRACE("six columns with week numbers, set at 1600 x 1000");
    YearCalendar calendar;
    calendar.resize(1600, 1000);
    Grab(calendar);
    calendar.setNumColumns(6);
    calendar.setWeekNumbers(true);
    ExpectFills(calendar, Grab(calendar));
  }
}

// At its least size, and in less room still, the sheet draws all twelve
// months, each with ink in its last day's rectangle; with too little room
// it stays at its least size in the top-left corner.
TEST(YearCalendarFill, ShrunkItStillDrawsEveryMonth) {
  YearCalendar calendar;
  calendar.resize(calendar.minimumSizeHint());
  const QImage least = Grab(calendar);
  const QRect leastDay = calendar.dayRect(QDate(1998, 1, 1));
  for (int month = 1; month <= 12; ++month) {
    const QDate last = QDate(1998, month, 1).addMonths(1).addDays(-1);
    const QRect r = calendar.dayRect(last);
    ASSERT_TRUE(calendar.rect().contains(r)) << month;
    EXPECT_TRUE(InkBox(least.copy(r), calendar.backgroundColor()).isValid()) << month;
  }
  EXPECT_LT(leastDay.height(), NaturalDayHeight());
  calendar.resize(200, 100);
  Grab(calendar);
  EXPECT_EQ(calendar.dayRect(QDate(1998, 1, 1)), leastDay);
}

// A class that raises the minimum size hint keeps its sheet that large in
// less room: here the natural sheet, clipped rather than shrunk.
TEST(YearCalendarFill, NoSmallerThanTheMinimumSizeHintSays) {
  class NeverShrinks final : public YearCalendar {
  public:
    QSize minimumSizeHint() const override { return sizeHint(); }
  };
  NeverShrinks calendar;
  calendar.resize(400, 200);
  Grab(calendar);
  EXPECT_EQ(calendar.dayRect(QDate(1998, 1, 1)).height(), NaturalDayHeight());
  EXPECT_EQ(calendar.dateAt(calendar.dayRect(QDate(1998, 1, 1)).center()), QDate(1998, 1, 1));
}

// Run with QT_SCALE_FACTOR=2: the sheet is drawn for the screen's pixels.
// At its natural size it is exactly what the exporter draws at scale 2
// (text drawn, not a picture enlarged: the enlarged one-pixel picture
// differs); filling a large widget, its text has edges finer than a pixel
// of the sheet, which an enlarged picture cannot have.
TEST(YearCalendarAtDoubleDensity, TextIsDrawnForTheScreensPixels) {
  YearCalendar calendar;
  ASSERT_EQ(calendar.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  const QImage natural = Picture(calendar);
  const QImage exported = Rendered(ControlDefaults(calendar) << "--scale" << "2");
  ASSERT_EQ(natural.size(), exported.size());
  EXPECT_TRUE(natural == exported);
  const QImage enlarged = Rendered(ControlDefaults(calendar)).scaled(exported.size());
  EXPECT_FALSE(enlarged == exported);

  calendar.resize(800, 500);
  const QImage large = Grab(calendar);
  ASSERT_EQ(large.size(), QSize(1600, 1000));
  // Blocks of 2 x 2 screen pixels, one pixel of the sheet each: an
  // enlarged picture fills each with one colour.
  int inked = 0, split = 0;
  const QRgb paper = calendar.backgroundColor().rgb();
  for (int y = 0; y + 1 < large.height(); y += 2)
    for (int x = 0; x + 1 < large.width(); x += 2) {
      const QRgb a = large.pixel(x, y), b = large.pixel(x + 1, y), c = large.pixel(x, y + 1), d = large.pixel(x + 1, y + 1);
      if (a == paper && b == paper && c == paper && d == paper) continue;
      ++inked;
      if (a != b || a != c || a != d) ++split;
    }
  EXPECT_GT(split, inked / 10) << split << " of " << inked;
  ExpectFills(calendar, Grab(calendar));
}
