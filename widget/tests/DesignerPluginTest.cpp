// A form that uses the calendar, loaded through QUiLoader with the Designer
// plugin as Designer and programs that load forms at run time do.

#include <gtest/gtest.h>

#include <Anoteca/YearCalendar.h>
#include <QPluginLoader>
#include <memory>
#include <QFile>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Checks the calendar's Designer plugin two ways. Loaded directly, the plugin must file the widget
// under the Anoteca group, name its public header and build a real YearCalendar. Through
// QUiLoader, searching the plugin directory alone, a form must come back with the properties it
// sets and the defaults it leaves out.
TEST(DesignerPlugin, TheWidgetStandsInTheBoxUnderAnoteca) {
  QPluginLoader plugin(ANOTECA_PLUGIN_DIR "/libanoteca-yearcal.so");
  // instance() loads the library; a null result there makes errorString() say why the load failed.
  auto* box = qobject_cast<QDesignerCustomWidgetInterface*>(plugin.instance());
  ASSERT_TRUE(box) << plugin.errorString().toStdString();
  EXPECT_EQ(box->group(), "Anoteca");
  EXPECT_EQ(box->name(), "Anoteca::YearCalendar");
  EXPECT_EQ(box->includeFile(), "Anoteca/YearCalendar.h");
  EXPECT_FALSE(box->isContainer());
  std::unique_ptr<QWidget> made(box->createWidget(nullptr));
  EXPECT_TRUE(qobject_cast<Anoteca::YearCalendar*>(made.get()));
  // The defaults Designer is given are the widget's own.
  EXPECT_TRUE(box->domXml().contains("<number>" + QString::number(Anoteca::YearCalendar().year()) + "</number>"));

  QUiLoader loader;
  // Clearing the default paths first means only the plugin in ANOTECA_PLUGIN_DIR can supply the
  // widget, not one installed elsewhere.
  loader.clearPluginPaths();
  loader.addPluginPath(ANOTECA_PLUGIN_DIR);
  EXPECT_TRUE(loader.availableWidgets().contains("Anoteca::YearCalendar"));
}

TEST(DesignerPlugin, AFormUsingTheWidgetLoadsWithItsProperties) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(ANOTECA_PLUGIN_DIR);
  QFile form(ANOTECA_FORM);
  ASSERT_TRUE(form.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> widget(loader.load(&form));
  ASSERT_TRUE(widget) << loader.errorString().toStdString();
  auto* calendar = widget->findChild<Anoteca::YearCalendar*>("calendar");
  ASSERT_TRUE(calendar);
  // 2026 and 6 differ from the defaults 1998 and 4, so a property the loader drops fails here.
  EXPECT_EQ(calendar->year(), 2026);
  EXPECT_EQ(calendar->numColumns(), 6);
  EXPECT_EQ(calendar->startingDay(), Anoteca::YearCalendar::Monday);
  EXPECT_EQ(calendar->sundayColor(), QColor(0, 128, 0));
  EXPECT_EQ(calendar->weekendStyle(), Anoteca::YearCalendar::Bold | Anoteca::YearCalendar::Italic);
  EXPECT_EQ(calendar->holidays(), Anoteca::YearCalendar::BrazilHolidays);
  EXPECT_EQ(calendar->horzDayGap(), 8) << "a property the form leaves out keeps its default";
}
