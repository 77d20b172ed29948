/*
 * Registers Anoteca::YearCalendar with Qt Designer: it reports the widget's name, group, header
 * and help texts, builds a fresh calendar whenever a form needs one, and supplies the XML that
 * Designer places on a form when the widget is dropped.
 */
#include "YearCalendarPlugin.h"

#include <Anoteca/YearCalendar.h>
#include <QIcon>

YearCalendarPlugin::YearCalendarPlugin(QObject* parent) : QObject(parent) {}

QString YearCalendarPlugin::name() const { return QStringLiteral("Anoteca::YearCalendar"); }
QString YearCalendarPlugin::group() const { return QStringLiteral("Anoteca"); }
QString YearCalendarPlugin::toolTip() const { return QStringLiteral("A whole year on one calendar sheet"); }
QString YearCalendarPlugin::whatsThis() const {
  return QStringLiteral("Twelve month blocks with weekends, today, marked days and holidays; "
                        "reports the days picked with the mouse.");
}
// uic writes this path into the generated form code as the calendar's include.
QString YearCalendarPlugin::includeFile() const { return QStringLiteral("Anoteca/YearCalendar.h"); }
QIcon YearCalendarPlugin::icon() const { return QIcon::fromTheme(QStringLiteral("x-office-calendar")); }
// With false, Designer will not let other widgets be dropped into the calendar.
bool YearCalendarPlugin::isContainer() const { return false; }
QWidget* YearCalendarPlugin::createWidget(QWidget* parent) { return new Anoteca::YearCalendar(parent); }

// The object name given here is the one each new calendar on a form starts with.
QString YearCalendarPlugin::domXml() const {
  // Designer writes a property only where it differs from these: the
  // widget's own defaults.
  return QStringLiteral(R"(<ui language="c++">
 <widget class="Anoteca::YearCalendar" name="yearCalendar">
  <property name="year"><number>1998</number></property>
  <property name="numColumns"><number>4</number></property>
 </widget>
</ui>
)");
}
