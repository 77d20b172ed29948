// The planner in the user's language, off-screen. Started under a system
// language (ctest runs it with LANGUAGE=en, pt_BR and de) every text of its
// menus and window is its catalogue's translation, not the English source,
// the sheet's names are the same language's and Qt's own dialogs speak it
// too. From the Language menu another language replaces all of them at
// once, without a restart; "More Languages…" changes the sheet's names
// alone, from a list its search field narrows.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <memory>

#include <sys/stat.h>

#include "planner/InterfaceLanguage.h"
#include "planner/NamesLanguageDialog.h"
#include "planner/PlannerSheet.h"
#include "planner/PlannerWindow.h"
#include "tests/support/PlannerMenus.h"

namespace {

// A catalogue of the tree, as the translator left it: each source text and
// its translation (plural messages left out).
QMap<QString, QString> Catalogue(const QString& code) {
  QMap<QString, QString> catalogue;
  QFile file(QStringLiteral(ANOTECA_SOURCE_DIR "/planner/translations/anoteca-planner_%1.ts").arg(code));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  QXmlStreamReader xml(&file);
  QString source;
  bool plural = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"message") plural = xml.attributes().value("numerus") == u"yes";
    else if (xml.name() == u"source") source = xml.readElementText();
    else if (xml.name() == u"translation" && !plural) catalogue.insert(source, xml.readElementText());
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(catalogue.size(), 40) << file.fileName().toStdString();
  return catalogue;
}

// What the program says in `code`: the catalogue's translations, or for
// English the sources themselves.
QMap<QString, QString> Speech(const QString& code) {
  if (code != "en") return Catalogue(code);
  QMap<QString, QString> english;
  for (const QString& source : Catalogue("de").keys()) english.insert(source, source);
  return english;
}

void CollectMenu(QMenu* menu, QStringList& texts) {
  emit menu->aboutToShow();  // the menus built as they open
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    texts.append(action->text());
    if (action->menu()) CollectMenu(action->menu(), texts);
  }
}

// Every text the window shows of its own: its menus with every entry, the
// message bar's buttons, the year box's label and the side panel.
QStringList WindowTexts(PlannerWindow& window) {
  QStringList texts;
  for (QAction* action : window.menuBar()->actions()) {
    texts.append(action->text());
    if (action->menu()) CollectMenu(action->menu(), texts);
  }
  for (QToolButton* button : window.findChild<QWidget*>("messageBar")->findChildren<QToolButton*>())
    texts.append(button->text());
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->buddy()) texts.append(label->text());
  texts += window.PanelLines();
  return texts;
}

QString MonthName(PlannerWindow& window, int month) {
  return window.findChild<QActionGroup*>("firstMonth")->actions().value(month - 1)->text();
}

QString FileMenuTitle(PlannerWindow& window) { return window.menuBar()->actions().value(0)->text(); }

// Each text of the window is the catalogue's for `code`, a month of the
// sheet's names, a language in its own name or one of `outside` (texts of
// the user's files); and no English is left.
void ExpectSpeaks(PlannerWindow& window, const QString& code, const QStringList& outside = {}) {
  SCOPED_TRACE(code.toStdString());
  const QMap<QString, QString> speech = Speech(code);
  const QMap<QString, QString> english = Speech("en");
  QStringList allowed = speech.values() + outside;
  for (int month = 1; month <= 12; ++month) allowed.append(MonthName(window, month));
  for (const InterfaceLanguage& language : InterfaceLanguages()) allowed.append(QString::fromUtf8(language.name));
  const QStringList texts = WindowTexts(window);
  EXPECT_GT(texts.size(), 40);
  for (const QString& text : texts) {
    EXPECT_TRUE(allowed.contains(text)) << '"' << text.toStdString() << "\" is not in the catalogue";
    if (english.contains(text) && speech.value(text) != text)
      ADD_FAILURE() << '"' << text.toStdString() << "\" is left in English";
  }
}

// A month as the sheet heads it.
QString MonthTitle(const QLocale& locale, int month) {
  const QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
  return locale.toUpper(name.left(1)) + name.mid(1);
}

const QDate kLiberty(2026, 4, 25);

class PlannerLanguage : public ::testing::Test {
protected:
  PlannerLanguage() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QCoreApplication::setOrganizationName("anoteca");
    QCoreApplication::setApplicationName("anoteca-planner");
  }
  static std::unique_ptr<PlannerWindow> Start() {
    auto window = std::make_unique<PlannerWindow>();
    window->ShowYear(2026);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Calendars().Reading(); }, 10000));
    return window;
  }
  // Chooses from the Language menu and waits for Qt's LanguageChange.
  static void ChooseLanguage(PlannerWindow& window, const QString& code) {
    const QString file = Speech(code).value("&File");
    Choose(window, "language", code);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FileMenuTitle(window) == file; }, 5000))
        << "still " << FileMenuTitle(window).toStdString();
  }
  static QString SystemLanguage() { return qEnvironmentVariable("LANGUAGE"); }

  QTemporaryDir config, files;
};

// Run as ctest runs it, under LANGUAGE=en, pt_BR and de.
TEST_F(PlannerLanguage, StartsInTheSystemsLanguage) {
  const QString code = SystemLanguage();
  ASSERT_TRUE(code == "en" || code == "pt_BR" || code == "de") << "LANGUAGE=" << code.toStdString();
  const QMap<QString, QString> speech = Speech(code);
  auto window = Start();
  ExpectSpeaks(*window, code);
  const QLocale language(code);
  EXPECT_EQ(window->Sheet().namesLocale().language(), language.language());
  EXPECT_EQ(window->Sheet().namesLocale().territory(), language.territory());
  EXPECT_EQ(MonthName(*window, 3), MonthTitle(language, 3));
  QAction* checked = window->findChild<QActionGroup*>("language")->checkedAction();
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->data().toString(), code);
  // Following the system is no choice of the user's: nothing is remembered.
  EXPECT_EQ(window->Choices().interfaceLanguage, QString());
  EXPECT_EQ(window->Choices().language, QString());

  // A holiday's name is as the holiday rules give it; what wraps it is translated.
  window->SelectDay(kLiberty);
  EXPECT_EQ(window->PanelLines(), QStringList{speech.value("Nothing on this day")});
  Choose(*window, "holidays", QString("pt"));
  const QString holiday = speech.value("%1 (holiday in Portugal)").arg("Dia da Liberdade");
  EXPECT_EQ(window->PanelLines(), QStringList{holiday});
  EXPECT_EQ(window->Sheet().describeDay(kLiberty), language.toString(kLiberty, QLocale::LongFormat) + '\n' + holiday);
}

TEST_F(PlannerLanguage, QtsOwnDialogsSpeakTheSystemsLanguage) {
  const QMap<QString, QString> cancel = {{"en", "Cancel"}, {"pt_BR", "Cancelar"}, {"de", "Abbrechen"}};
  ASSERT_TRUE(cancel.contains(SystemLanguage())) << "LANGUAGE=" << SystemLanguage().toStdString();
  auto window = Start();
  QFileDialog dialog(window.get());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), cancel.value(SystemLanguage()));
}

// The menus, the panel, the message bar, the sheet's names and Qt's
// dialogs change together, and the choice is remembered.
TEST_F(PlannerLanguage, ALanguageChosenFromTheMenuReplacesEveryTextAtOnce) {
  // A named pipe remembered from before is held back with a message.
  const QString pipe = files.filePath("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  {
    QSettings settings;
    settings.setValue("calendars/files", QStringList{pipe});
  }
  auto window = Start();
  ASSERT_TRUE(window->Message().contains("not read at start")) << window->Message().toStdString();
  window->SelectDay(kLiberty);
  Choose(*window, "holidays", QString("pt"));

  ChooseLanguage(*window, "fr");
  ExpectSpeaks(*window, "fr", {"pipe.txt", QString::fromUtf8("Dia da Liberdade (férié au Portugal)")});
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(window->Sheet().namesLocale(), french);
  EXPECT_EQ(MonthName(*window, 3), "Mars");
  EXPECT_EQ(window->Message(), QString::fromUtf8("pipe.txt\u00a0: un tube nommé, non lu au démarrage, car sa lecture "
                                                 "pourrait attendre indéfiniment\u00a0; «\u00a0Réessayer\u00a0» le lit"));
  EXPECT_EQ(window->Sheet().describeDay(kLiberty),
            french.toString(kLiberty, QLocale::LongFormat) + QString::fromUtf8("\nDia da Liberdade (férié au Portugal)"));
  EXPECT_EQ(window->Choices().interfaceLanguage, "fr");
  EXPECT_EQ(window->Choices().language, QString());
  {
    QFileDialog dialog(window.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annuler");
  }

  // Portugal's Portuguese, whose Qt catalogue has another name.
  ChooseLanguage(*window, "pt_PT");
  ExpectSpeaks(*window, "pt_PT", {"pipe.txt", "Dia da Liberdade (feriado em Portugal)"});
  EXPECT_EQ(MonthName(*window, 3), QString::fromUtf8("Março"));
  EXPECT_TRUE(window->Message().contains(QString::fromUtf8("não foi lido ao iniciar"))) << window->Message().toStdString();
  {
    // Portugal's words where Qt has them ("ficheiro", not Brazil's "arquivo").
    QFileDialog dialog(window.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.append(label->text());
    EXPECT_TRUE(labels.contains("&Nome do Ficheiro:")) << labels.join('|').toStdString();
  }
  window->close();
  window.reset();

  // Back in the language chosen from the first moment.
  window = Start();
  EXPECT_EQ(FileMenuTitle(*window), "&Ficheiro");
  ExpectSpeaks(*window, "pt_PT", {"pipe.txt", "Dia da Liberdade (feriado em Portugal)"});
  EXPECT_EQ(window->Choices().interfaceLanguage, "pt_PT");
}

TEST_F(PlannerLanguage, MoreLanguagesSetsTheSheetsNamesAlone) {
  auto window = Start();
  const QString file = FileMenuTitle(*window);
  window->findChild<QAction*>("moreLanguages")->trigger();
  auto* dialog = window->findChild<NamesLanguageDialog*>();
  ASSERT_NE(dialog, nullptr);
  auto* search = dialog->findChild<QLineEdit*>("search");
  auto* list = dialog->findChild<QListWidget*>("languages");
  ASSERT_TRUE(search && list);

  // Every language Qt has months for, each once, none empty, none of the menu's.
  EXPECT_GT(list->count(), 100);
  QStringList codes;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    const QLocale locale(item->data(Qt::UserRole).toString());
    EXPECT_FALSE(item->text().isEmpty());
    EXPECT_TRUE(NamesTheMonths(locale)) << item->text().toStdString();
    EXPECT_FALSE(codes.contains(locale.name())) << item->text().toStdString();
    codes.append(locale.name());
    for (QLocale::Language listed : {QLocale::Portuguese, QLocale::English, QLocale::Spanish, QLocale::French, QLocale::German})
      EXPECT_NE(locale.language(), listed) << item->text().toStdString();
  }

  const auto shown = [&] {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
      if (!list->item(i)->isHidden()) names.append(list->item(i)->text());
    return names;
  };
  QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  struct Search {
    const char* typed;
    QStringList found;
  };
  // By its own name, its English name or its code, with or without accents and capitals.
  const Search searches[] = {{"Suom", {"Suomi"}},
                             {"finnish", {"Suomi"}},
                             {"CESTINA", {QString::fromUtf8("Čeština")}},
                             {"nb_NO", {QString::fromUtf8("Norsk bokmål")}},
                             {"xyzzy", {}},
                             {"ital", {"Italiano"}}};
  for (const Search& step : searches) {
    SCOPED_TRACE(step.typed);
    search->clear();
    QTest::keyClicks(search, step.typed);
    EXPECT_EQ(shown(), step.found);
    EXPECT_EQ(ok->isEnabled(), !step.found.isEmpty());
  }
  ok->click();

  const QLocale italian(QLocale::Italian, QLocale::Italy);
  EXPECT_EQ(window->Sheet().namesLocale(), italian);
  EXPECT_EQ(MonthName(*window, 3), "Marzo");
  EXPECT_EQ(window->Choices().language, "it_IT");
  EXPECT_EQ(window->Choices().interfaceLanguage, QString());
  // The menus keep their language; the menu shows the names come from elsewhere.
  QTest::qWait(50);
  EXPECT_EQ(FileMenuTitle(*window), file);
  EXPECT_EQ(window->findChild<QActionGroup*>("language")->checkedAction(), nullptr);
  EXPECT_TRUE(window->findChild<QAction*>("moreLanguages")->isChecked());
  window->close();
  window.reset();

  window = Start();
  EXPECT_EQ(MonthName(*window, 3), "Marzo");
  EXPECT_EQ(FileMenuTitle(*window), file);
  // A language from the menu brings the names with it again.
  ChooseLanguage(*window, "de");
  EXPECT_EQ(MonthName(*window, 3), QString::fromUtf8("März"));
  EXPECT_EQ(window->Choices().language, QString());
  EXPECT_FALSE(window->findChild<QAction*>("moreLanguages")->isChecked());
}

// An earlier version remembered the names' language alone: the names stay,
// the menus speak the system's language. One Qt does not know is dropped.
TEST_F(PlannerLanguage, NamesRememberedByAnEarlierVersionStay) {
  {
    QSettings settings;
    settings.setValue("view/language", "de_DE");
  }
  auto window = Start();
  EXPECT_EQ(MonthName(*window, 12), "Dezember");
  EXPECT_EQ(FileMenuTitle(*window), Speech(SystemLanguage()).value("&File"));
  window->close();
  window.reset();
  {
    QSettings settings;
    settings.setValue("view/language", "xx_YY");
    settings.setValue("view/interfaceLanguage", "xx");
  }
  window = Start();
  EXPECT_EQ(window->Choices().language, QString());
  EXPECT_EQ(window->Choices().interfaceLanguage, QString());
  EXPECT_EQ(MonthName(*window, 1), MonthTitle(QLocale(SystemLanguage()), 1));
}

}  // namespace
