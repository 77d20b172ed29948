/*
 * The planner's main window: a message bar for unreadable files and failed saves, a year box, the
 * year sheet, and a side panel listing the selected day's events, under menus whose texts are set
 * again from kept source strings on each language change. Every choice goes through
 * ChoicesChanged, which reads the menus' checked state back into a PlannerChoices, pushes it onto
 * the sheet and writes it to the settings only when it differs from the last one written. The open
 * calendars live in calendars_, whose Changed signal merges their marks onto the sheet and
 * refreshes the message bar and panel. Export and printing build their options from the same
 * choices and the same held marks. The constructor sets restoring_ around the restore so that
 * settings just read are not written straight back.
 */
#include "planner/PlannerWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "export/AtomicWrite.h"
#include "export/SheetExport.h"
#include "marks/Holidays.h"
#include "marks/MarksOnDay.h"
#include "planner/NamesLanguageDialog.h"
#include "planner/PlannerSheet.h"
#include "planner/ShortcutsFirst.h"
#include "platform/QtColors.h"
#include "platform/QtDates.h"
#include "yearcal/SheetYears.h"

namespace {

// A month as the sheet heads it: the locale's stand-alone name, as a title.
QString MonthTitle(const QLocale& locale, int month) {
  const QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
  // Only the first character is upper-cased, by the locale's rules, so a name such as "janeiro"
  // becomes "Janeiro" and the rest stays as the locale gives it.
  return locale.toUpper(name.left(1)) + name.mid(1);
}

// A path or file name as a menu item's text: a menu takes "&" as the mark
// of the letter after it, so "R&D.ics" would show as "RD.ics".
QString MenuText(QString name) { return name.replace(u'&', QStringLiteral("&&")); }

}  // namespace

PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
  // Needed for dragEnterEvent and dropEvent to be called at all; dropped local files are opened as
  // calendars.
  setAcceptDrops(true);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  // The message bar: files that cannot be read, named in one place.
  messageBar_ = new QFrame(central);
  messageBar_->setObjectName("messageBar");
  // Without this the frame does not paint its palette's Window colour, and the warning colours set
  // below would not show behind the label.
  messageBar_->setAutoFillBackground(true);
  QPalette warning = messageBar_->palette();
  warning.setColor(QPalette::Window, QColor(0xff, 0xf3, 0xcd));
  warning.setColor(QPalette::WindowText, QColor(0x66, 0x4d, 0x03));
  messageBar_->setPalette(warning);
  auto* barLayout = new QHBoxLayout(messageBar_);
  messageText_ = new QLabel(messageBar_);
  // What the bar says quotes file names, paths and calendar text: never markup.
  messageText_->setTextFormat(Qt::PlainText);
  messageText_->setWordWrap(true);
  messageText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  dismiss_ = new QToolButton(messageBar_);
  dismiss_->setAutoRaise(true);
  connect(dismiss_, &QToolButton::clicked, this, [this] {
    // The exact text is kept so that UpdateMessage leaves the bar hidden while it would say the
    // same thing, and shows it again as soon as the text differs.
    dismissed_ = messageText_->text();
    messageBar_->hide();
  });
  retry_ = new QToolButton(messageBar_);
  retry_->setAutoRaise(true);
  connect(retry_, &QToolButton::clicked, this, &PlannerWindow::RetryFailed);
  retry_->setObjectName("retry");
  barLayout->addWidget(messageText_, 1);
  barLayout->addWidget(retry_);
  barLayout->addWidget(dismiss_);
  messageBar_->hide();
  layout->addWidget(messageBar_);

  auto* yearRow = new QHBoxLayout;
  yearLabel_ = new QLabel(central);
  yearBox_ = new QSpinBox(central);
  yearBox_->setRange(1, 9999);
  new ShortcutsFirst(this, yearBox_);
  // The label's "&Year:" mnemonic moves the keyboard focus to the year box.
  yearLabel_->setBuddy(yearBox_);
  yearRow->addWidget(yearLabel_);
  yearRow->addWidget(yearBox_);
  yearRow->addStretch(1);
  layout->addLayout(yearRow);

  auto* body = new QHBoxLayout;
  sheet_ = new PlannerSheet(central);
  // The main window's design: Saturdays red as Sundays, a raised frame.
  sheet_->setSaturdayColor(Qt::red);
  sheet_->setBorder(Anoteca::YearCalendar::RaisedBorder);
  // The sheet's tooltips come from DescribeDay, which puts the long date in the names' locale
  // above the events that EventsOn finds.
  sheet_->describeDay = [this](const QDate& day) { return DescribeDay(day); };
  body->addWidget(sheet_, 0, Qt::AlignTop);

  auto* panel = new QVBoxLayout;
  dayTitle_ = new QLabel(central);
  dayTitle_->setTextFormat(Qt::PlainText);
  dayTitle_->setWordWrap(true);
  QFont bold = dayTitle_->font();
  bold.setBold(true);
  dayTitle_->setFont(bold);
  dayList_ = new QListWidget(central);
  dayList_->setMinimumWidth(220);
  dayList_->setWordWrap(true);
  panel->addWidget(dayTitle_);
  panel->addWidget(dayList_, 1);
  body->addLayout(panel, 1);
  layout->addLayout(body, 1);
  setCentralWidget(central);

  // Order matters: the sheet takes the year first because UpdateYears reads it back from sheet_ to
  // set the calendars' years and the caption.
  connect(yearBox_, &QSpinBox::valueChanged, this, [this](int year) {
    sheet_->setYear(year);
    UpdateYears();
    ChoicesChanged();
  });
  // Both a click and a keyboard move select a day; SelectDay ignores a day already selected, so
  // one change fired by both refills the panel once.
  connect(sheet_, &Anoteca::YearCalendar::clicked, this, &PlannerWindow::SelectDay);
  connect(sheet_, &PlannerSheet::focusDayChanged, this, &PlannerWindow::SelectDay);
  connect(&calendars_, &OpenCalendars::Changed, this, &PlannerWindow::MarksChanged);

  BuildMenus();
  statusBar();

  // restoring_ stays set until the restored choices are applied, so the ChoicesChanged calls that
  // the year box and Apply set off compare but never write.
  settingsSetAside_ = SetAsideOversizedSettings();
  QSettings settings;
  restoring_ = true;
  choices_ = LoadChoices(settings);
  // The baseline Remember compares against: until a choice differs from what was read, nothing is
  // written back.
  saved_ = choices_;
  recent_ = choices_.recent;
  yearBox_->setValue(QDate::currentDate().year());
  Apply(choices_);
  restoring_ = false;
  // The catalogues are in place: the texts are said now, before the
  // window shows, rather than when Qt's LanguageChange arrives.
  Retranslate();
  if (!choices_.geometry.isEmpty()) restoreGeometry(choices_.geometry);
  // Files are reopened with the colour at the same index; QList::value gives a default QColor
  // where the colour list is shorter than the file list.
  for (qsizetype i = 0; i < choices_.files.size(); ++i)
    calendars_.Open(choices_.files[i], choices_.colors.value(i), OpenCalendars::Source::Remembered);
  UpdateMessage();
  // Fills the side panel for today before the window is shown.
  SelectDay(QDate::currentDate());
}

PlannerWindow::~PlannerWindow() = default;

// Keeps the action with its untranslated source text; Retranslate passes that text through tr each
// time the language changes. QT_TR_NOOP literals live for the whole program, so the pointer stays
// valid.
QAction* PlannerWindow::Said(QAction* action, const char* text) {
  texts_.emplace_back(action, text);
  return action;
}

void PlannerWindow::BuildMenus() {
  // Every text here is set by Retranslate, from the source kept with it.
  QMenu* file = menuBar()->addMenu(QString());
  Said(file->menuAction(), QT_TR_NOOP("&File"));
  QAction* open = Said(file->addAction(QString(), this, &PlannerWindow::OpenDialog), QT_TR_NOOP("&Open Calendar…"));
  open->setShortcut(QKeySequence::Open);
  recentMenu_ = file->addMenu(QString());
  Said(recentMenu_->menuAction(), QT_TR_NOOP("Open &Recent"));
  // Rebuilt each time the menu opens, so it always shows the current recent_ list; each path is
  // captured by value for its own action.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
    recentMenu_->clear();
    for (const QString& path : recent_) recentMenu_->addAction(MenuText(path), this, [this, path] { OpenFiles({path}); });
    if (recent_.isEmpty()) recentMenu_->addAction(tr("No recent files"))->setEnabled(false);
  });
  file->addSeparator();
  Said(file->addAction(QString(), this, [this] { Export(tr("PNG images (*.png)"), "png"); }), QT_TR_NOOP("Export as &PNG…"));
  Said(file->addAction(QString(), this, [this] { Export(tr("PDF documents (*.pdf)"), "pdf"); }), QT_TR_NOOP("&Export as PDF…"))
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  QAction* print = Said(file->addAction(QString(), this, &PlannerWindow::Print), QT_TR_NOOP("&Print…"));
  print->setShortcut(QKeySequence::Print);
  QAction* preview = Said(file->addAction(QString(), this, &PlannerWindow::PrintPreview), QT_TR_NOOP("Print Pre&view…"));
  file->addSeparator();
  QAction* quit = Said(file->addAction(QString(), this, &QWidget::close), QT_TR_NOOP("&Quit"));
  quit->setShortcut(QKeySequence::Quit);

  calendarsMenu_ = menuBar()->addMenu(QString());
  Said(calendarsMenu_->menuAction(), QT_TR_NOOP("&Calendars"));
  // Rebuilt before each showing, so the index i captured by each action matches the list as it was
  // when the menu opened. The colour dialog reads the colour anew at click time.
  connect(calendarsMenu_, &QMenu::aboutToShow, this, [this] {
    calendarsMenu_->clear();
    const std::vector<OpenCalendar>& list = calendars_.Calendars();
    for (std::size_t i = 0; i < list.size(); ++i) {
      QMenu* one = calendarsMenu_->addMenu(MenuText(QFileInfo(list[i].path).fileName()));
      QPixmap swatch(16, 16);
      swatch.fill(list[i].color);
      one->setIcon(QIcon(swatch));
      one->addAction(tr("&Colour…"), this, [this, i] {
        const QColor chosen = QColorDialog::getColor(calendars_.Calendars()[i].color, this, tr("Calendar colour"));
        if (chosen.isValid()) calendars_.SetColor(i, chosen);
      });
      // Same test as RetryFailed and the bar's Retry button: only a calendar with a problem or one
      // still reading slowly is offered a retry.
      if (!list[i].problem.isEmpty() || list[i].slow)
        one->addAction(tr("&Retry"), this, [this, i] { calendars_.Retry(i); });
      one->addAction(tr("C&lose"), this, [this, i] { calendars_.Close(i); });
    }
    if (list.empty()) calendarsMenu_->addAction(tr("No calendars open"))->setEnabled(false);
  });

  QMenu* view = menuBar()->addMenu(QString());
  Said(view->menuAction(), QT_TR_NOOP("&View"));
  // Going through ShowYear changes the year box, so the year change takes the same path as typing
  // it; setFocusDay also moves the sheet's keyboard focus day to today.
  QAction* today = Said(view->addAction(QString(), this,
                                        [this] {
                                          ShowYear(QDate::currentDate().year());
                                          SelectDay(QDate::currentDate());
                                          sheet_->setFocusDay(QDate::currentDate());
                                        }),
                        QT_TR_NOOP("Go to &Today"));
  today->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  // Applied later, in event(), once the first frame has been painted.
  themedIcons_ = {{open, "document-open"},          {print, "document-print"}, {preview, "document-print-preview"},
                  {quit, "application-exit"}, {today, "go-home"}};
  view->addSeparator();

  QMenu* holidays = view->addMenu(QString());
  Said(holidays->menuAction(), QT_TR_NOOP("&Holidays"));
  holidayGroup_ = new QActionGroup(this);
  holidayGroup_->setObjectName("holidays");
  const std::pair<const char*, QString> regions[] = {
      //: no public holidays on the sheet
      {QT_TR_NOOP("&None"), CodeOfHolidays(std::nullopt)},
      //: the public holidays of Portugal
      {QT_TR_NOOP("&Portugal"), CodeOfHolidays(HolidayRegion::Portugal)},
      //: the public holidays of Brazil
      {QT_TR_NOOP("&Brazil"), CodeOfHolidays(HolidayRegion::Brazil)},
  };
  // Each action carries its region's code as data; Check and Checked match and read the group by
  // that code.
  for (const auto& [name, code] : regions) {
    QAction* action = Said(holidays->addAction(QString()), name);
    action->setCheckable(true);
    action->setData(code);
    holidayGroup_->addAction(action);
  }
  // triggered is emitted only for a user's choice, not for setChecked, which is why Apply calls
  // ChoicesChanged itself.
  connect(holidayGroup_, &QActionGroup::triggered, this, [this] { ChoicesChanged(); });

  weekNumbers_ = Said(view->addAction(QString()), QT_TR_NOOP("&Week Numbers"));
  weekNumbers_->setObjectName("weekNumbers");
  weekNumbers_->setCheckable(true);
  // Unlike triggered, toggled also fires for setChecked in Apply; during a restore Remember skips
  // writing because restoring_ is set.
  connect(weekNumbers_, &QAction::toggled, this, [this] { ChoicesChanged(); });

  QMenu* start = view->addMenu(QString());
  Said(start->menuAction(), QT_TR_NOOP("Week &Starts On"));
  startGroup_ = new QActionGroup(this);
  startGroup_->setObjectName("weekStart");
  // The data is true for Monday; with nothing checked, Checked gives an invalid QVariant whose
  // toBool is false, that is Sunday.
  for (const auto& [name, monday] : {std::pair{QT_TR_NOOP("&Sunday"), false}, std::pair{QT_TR_NOOP("&Monday"), true}}) {
    QAction* action = Said(start->addAction(QString()), name);
    action->setCheckable(true);
    action->setData(monday);
    startGroup_->addAction(action);
  }
  connect(startGroup_, &QActionGroup::triggered, this, [this] { ChoicesChanged(); });

  QMenu* months = view->addMenu(QString());
  //: the month the sheet's twelve months begin with
  Said(months->menuAction(), QT_TR_NOOP("Sheet Starts &In"));
  monthGroup_ = new QActionGroup(this);
  monthGroup_->setObjectName("firstMonth");
  for (int m = 1; m <= 12; ++m) {
    // Not registered with Said: the texts are month names in the names' locale, set by
    // UpdateMonthNames rather than by translation.
    QAction* action = months->addAction(QString());
    action->setCheckable(true);
    action->setData(m);
    monthGroup_->addAction(action);
  }
  connect(monthGroup_, &QActionGroup::triggered, this, [this] { ChoicesChanged(); });

  // The languages the planner speaks, each named in itself; choosing one
  // sets the menus and the sheet's names together. The sheet's names alone
  // can be any language Qt has months for, chosen from a searchable list.
  QMenu* languages = view->addMenu(QString());
  Said(languages->menuAction(), QT_TR_NOOP("&Language"));
  languageGroup_ = new QActionGroup(this);
  languageGroup_->setObjectName("language");
  // None is checked while the names are in a language of their own.
  languageGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    // Not registered with Said either: each language keeps its own name whatever the interface
    // language is.
    QAction* action = languages->addAction(QString::fromUtf8(language.name));
    action->setCheckable(true);
    action->setData(QString::fromLatin1(language.code));
    languageGroup_->addAction(action);
  }
  // Choosing an interface language clears any names-only language, so the sheet's names follow the
  // menus again.
  connect(languageGroup_, &QActionGroup::triggered, this, [this](QAction* action) {
    interfaceLanguage_ = action->data().toString();
    language_.clear();
    ChoicesChanged();
  });
  languages->addSeparator();
  moreLanguages_ = Said(languages->addAction(QString()), QT_TR_NOOP("&More Languages…"));
  moreLanguages_->setObjectName("moreLanguages");
  // Checkable so the entry can carry the check mark while the names are in a language of their
  // own; UpdateLanguageMenu sets it from state.
  moreLanguages_->setCheckable(true);
  connect(moreLanguages_, &QAction::triggered, this, &PlannerWindow::ChooseNamesLanguage);

  view->addSeparator();
  lookGroup_ = new QActionGroup(this);
  lookGroup_->setObjectName("look");
  // The data is false for the screen look and true for the print look, read back through Checked
  // as a bool.
  for (const auto& [name, paper] : {std::pair{QT_TR_NOOP("S&creen Look"), false}, std::pair{QT_TR_NOOP("P&rint Look"), true}}) {
    QAction* action = Said(view->addAction(QString()), name);
    action->setCheckable(true);
    action->setData(paper);
    lookGroup_->addAction(action);
  }
  connect(lookGroup_, &QActionGroup::triggered, this, [this] { ChoicesChanged(); });

  tools_ = addToolBar(QString());
  tools_->setObjectName("mainToolBar");
  tools_->addAction(open);
  tools_->addAction(print);
  tools_->addAction(today);
  tools_->addAction(weekNumbers_);
}

// Order: action texts and labels first, then the caption (its "%1–%2" pattern is translated), the
// panel and the calendars' own texts, and only then the bar, whose text is built from all of
// these.
void PlannerWindow::Retranslate() {
  for (const auto& [action, text] : texts_) action->setText(tr(text));
  dismiss_->setText(tr("Dismiss"));
  retry_->setText(tr("Retry"));
  yearLabel_->setText(tr("&Year:"));
  //: what a screen reader calls the year box
  yearBox_->setAccessibleName(tr("Year"));
  dayList_->setAccessibleName(tr("Events of the selected day"));
  //: the name of the window's tool bar
  tools_->setWindowTitle(tr("Main"));
  UpdateYears();
  UpdatePanel();
  calendars_.Retranslate();
  // An export or print failure is a closure, so its text is rebuilt in the new language; returning
  // here keeps UpdateMessage from clearing it.
  if (outputProblem_) {
    messageText_->setText(outputProblem_());
    return;
  }
  // A message the user closed stays closed in its new words.
  const bool dismissed = !dismissed_.isEmpty() && dismissed_ == messageText_->text();
  // ProblemsText runs after calendars_.Retranslate, so dismissed_ takes the new words and
  // UpdateMessage keeps the bar hidden.
  if (dismissed) dismissed_ = ProblemsText();
  UpdateMessage();
}

void PlannerWindow::changeEvent(QEvent* event) {
  // Arrives after translation_.Install in ChoicesChanged installs a new catalogue.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

QString PlannerWindow::InterfaceLanguageNow() const {
  // An empty interfaceLanguage_ means following the system: the language is derived from the
  // system's preferred UI languages.
  return interfaceLanguage_.isEmpty() ? InterfaceLanguageFor(QLocale::system().uiLanguages()) : interfaceLanguage_;
}

// Precedence: a names-only language first; then, when following the system, the first preferred
// locale that PreferredNamesLocale accepts; otherwise one derived from the interface language.
QLocale PlannerWindow::NamesLocaleNow() const {
  if (!language_.isEmpty()) return QLocale(language_);
  const QStringList preferred = QLocale::system().uiLanguages();
  // Following the system, the names take the first language the user
  // prefers, also one the menus cannot speak.
  if (interfaceLanguage_.isEmpty())
    if (const std::optional<QLocale> locale = PreferredNamesLocale(preferred)) return *locale;
  return NamesLocaleFor(InterfaceLanguageNow(), preferred);
}

void PlannerWindow::UpdateLanguageMenu() {
  const QString interface = InterfaceLanguageNow();
  // Check marks come from state, not from the last click, so at most one entry is checked, and
  // none while language_ is set.
  for (QAction* action : languageGroup_->actions())
    action->setChecked(language_.isEmpty() && action->data().toString() == interface);
  moreLanguages_->setChecked(!language_.isEmpty());
}

void PlannerWindow::ChooseNamesLanguage() {
  // The entry's check mark says where the names come from, not that it was clicked.
  UpdateLanguageMenu();
  // The dialog is opened window-modally without blocking and deletes itself on close; its choice
  // arrives through the accepted signal while it still exists.
  auto* dialog = new NamesLanguageDialog(sheet_->namesLocale().name(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const QString chosen = dialog->Chosen();
    // An empty choice leaves the names where they were.
    if (chosen.isEmpty()) return;
    language_ = chosen;
    ChoicesChanged();
  });
  dialog->open();
}

void PlannerWindow::UpdateMonthNames() {
  const QLocale locale = sheet_->namesLocale();
  const QList<QAction*> months = monthGroup_->actions();
  // The actions come back in the order they were added, months 1 to 12, so index m names month m +
  // 1.
  for (qsizetype m = 0; m < months.size(); ++m) months[m]->setText(MonthTitle(locale, static_cast<int>(m) + 1));
}

bool PlannerWindow::event(QEvent* event) {
  // The theme's icons cost a search through the icon folders: they come
  // once the first frame is on the screen.
  if (event->type() == QEvent::Paint && !themedIcons_.empty())
    QTimer::singleShot(0, this, [this] {
      for (const auto& [action, name] : std::exchange(themedIcons_, {})) action->setIcon(QIcon::fromTheme(name));
    });
  return QMainWindow::event(event);
}

namespace {

// Checks each action whose data equals the value; a value that matches none, such as a month of
// 13, leaves the group as it was.
void Check(QActionGroup* group, const QVariant& value) {
  for (QAction* action : group->actions())
    if (action->data() == value) action->setChecked(true);
}

// No checked action gives an invalid QVariant: an empty string, false or 0 when converted.
QVariant Checked(QActionGroup* group) { return group->checkedAction() ? group->checkedAction()->data() : QVariant(); }

}  // namespace

void PlannerWindow::Apply(const PlannerChoices& choices) {
  Check(holidayGroup_, CodeOfHolidays(choices.holidays));
  weekNumbers_->setChecked(choices.weekNumbers);
  Check(startGroup_, choices.mondayFirst);
  Check(monthGroup_, choices.firstMonth);
  Check(lookGroup_, choices.printLook);
  // A language no longer known (a catalogue gone, a locale Qt has no
  // months for) gives way to the system's.
  interfaceLanguage_ = IsInterfaceLanguage(choices.interfaceLanguage) ? choices.interfaceLanguage : QString();
  language_ = !choices.language.isEmpty() && NamesTheMonths(QLocale(choices.language)) ? choices.language : QString();
  ChoicesChanged();
}

// The widgets and menus are the record of the choices: this reads them back each time, and
// choices_ is used only for the restore.
PlannerChoices PlannerWindow::Choices() const {
  PlannerChoices choices;
  for (const OpenCalendar& calendar : calendars_.Calendars()) {
    choices.files.append(calendar.path);
    choices.colors.append(calendar.color);
  }
  choices.recent = recent_;
  choices.holidays = HolidaysOfCode(Checked(holidayGroup_).toString());
  choices.weekNumbers = weekNumbers_->isChecked();
  choices.mondayFirst = Checked(startGroup_).toBool();
  choices.interfaceLanguage = interfaceLanguage_;
  choices.language = language_;
  choices.printLook = Checked(lookGroup_).toBool();
  // 0 from a group with nothing checked becomes 1, January.
  choices.firstMonth = std::clamp(Checked(monthGroup_).toInt(), 1, 12);
  choices.geometry = saveGeometry();
  return choices;
}

void PlannerWindow::ChoicesChanged() {
  const PlannerChoices choices = Choices();
  sheet_->setHolidays(!choices.holidays                              ? Anoteca::YearCalendar::NoHolidays
                      : *choices.holidays == HolidayRegion::Portugal ? Anoteca::YearCalendar::PortugalHolidays
                                                                     : Anoteca::YearCalendar::BrazilHolidays);
  sheet_->setWeekNumbers(choices.weekNumbers);
  sheet_->setStartingDay(choices.mondayFirst ? Anoteca::YearCalendar::Monday : Anoteca::YearCalendar::Sunday);
  // Qt tells every window of the new language; this one says its texts again then.
  translation_.Install(InterfaceLanguageNow());
  // UpdateMonthNames reads the locale back from the sheet, so it must come after setNamesLocale.
  sheet_->setNamesLocale(NamesLocaleNow());
  UpdateLanguageMenu();
  UpdateMonthNames();
  sheet_->setFirstMonth(choices.firstMonth);
  if (choices.printLook) {
    sheet_->setBackgroundColor(Qt::white);
    sheet_->setCtl3D(false);
    sheet_->setBorder(Anoteca::YearCalendar::SingleBorder);
  } else {
    sheet_->resetBackgroundColor();
    sheet_->setCtl3D(true);
    sheet_->setBorder(Anoteca::YearCalendar::RaisedBorder);
  }
  // A change of first month can change the sheet's last year, hence the years and caption again.
  UpdateYears();
  UpdatePanel();
  Remember(choices);
}

void PlannerWindow::Remember(const PlannerChoices& choices) {
  // Written only when a choice changed: the settings file is synced to the
  // disk, which can take tens of milliseconds. The window's place and size
  // are written as it closes.
  PlannerChoices compared = choices;
  // The geometry is taken from saved_, so moving or resizing the window alone never counts as a
  // change; it is written only when a real choice differs.
  compared.geometry = saved_.geometry;
  if (restoring_ || compared == saved_) return;
  saved_ = choices;
  QSettings settings;
  // Said in the bar until a later save succeeds.
  const QString before = saveProblem_ ? saveProblem_() : QString();
  saveProblem_ = nullptr;
  if (!SaveChoices(settings, choices))
    saveProblem_ = [file = settings.fileName(), access = settings.status() == QSettings::AccessError] {
      return tr("Your choices could not be saved to %1: %2.")
          .arg(file, access ? tr("the file or its folder cannot be written")
                            : tr("the file is not in a form it can be read in"));
    };
  // The bar is refreshed only when the save's message appears, disappears or changes, for instance
  // when a save succeeds after a failed one.
  if ((saveProblem_ ? saveProblem_() : QString()) != before) UpdateMessage();
}

void PlannerWindow::UpdateYears() {
  const int first = sheet_->year();
  // When LastYearOfSheet gives a later year than the first, say 2025 after 2024, the caption reads
  // "2024–2025"; otherwise just "2024".
  const int last = LastYearOfSheet(first, sheet_->firstMonth());
  calendars_.SetYears(first, last);
  // The caption is the sheet's years; Qt adds the program's name after them.
  //: the first and last year of a sheet that runs into the next year, as the window's caption
  setWindowTitle(first == last ? QString::number(first) : tr("%1–%2").arg(first).arg(last));
}

// The same year sets off no valueChanged, so nothing is redone.
void PlannerWindow::ShowYear(int year) { yearBox_->setValue(year); }

void PlannerWindow::OpenFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    if (path.isEmpty()) continue;
    // Made absolute so the same file reached by different relative paths compares equal in
    // calendars_ and in recent_.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A failed Open for a path not already open is taken as the limit having been reached;
    // reopening an open file shows nothing, but still moves it to the front of the recent list.
    if (!calendars_.Open(absolute) &&
        std::none_of(calendars_.Calendars().begin(), calendars_.Calendars().end(),
                     [&](const OpenCalendar& c) { return c.path == absolute; }))
      statusBar()->showMessage(tr("At most %1 calendars can be open at once.").arg(kMaxMarksFiles), 5000);
    // Removing before prepending keeps each path once, at the front; the loop below then trims the
    // list to kMaxRecentFiles.
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
  }
  while (recent_.size() > kMaxRecentFiles) recent_.removeLast();
  // The open files and the recent list are part of the choices, so this saves them.
  ChoicesChanged();
}

void PlannerWindow::MarksChanged() {
  // Each calendar's marks come in its colour: one calendar's are shared
  // with the sheet, not copied (a big file has tens of thousands).
  const std::vector<OpenCalendar>& calendars = calendars_.Calendars();
  QList<Anoteca::DayMark> marks;
  if (calendars.size() == 1) {
    marks = calendars.front().marks;
  } else {
    qsizetype count = 0;
    for (const OpenCalendar& calendar : calendars) count += calendar.marks.size();
    // Reserving the total first lets the appends below fill the list without reallocating.
    marks.reserve(count);
    for (const OpenCalendar& calendar : calendars) marks += calendar.marks;
  }
  sheet_->setMarks(marks);
  UpdateMessage();
  UpdatePanel();
  // A colour change or a closed calendar changes the files and colours kept in the choices.
  Remember(Choices());
}

QString PlannerWindow::ProblemsText() const {
  QStringList problems;
  for (const OpenCalendar& calendar : calendars_.Calendars()) {
    // One line per calendar, by precedence: still reading, then a problem, then a notice. The
    // seconds use integer division, so a value of 2500 would show 2.
    if (calendar.slow)
      problems.append(tr("%1: still reading after %2 s…").arg(QFileInfo(calendar.path).fileName()).arg(kSlowReadingMs / 1000));
    else if (!calendar.problem.isEmpty()) problems.append(calendar.problem);
    else if (!calendar.notice.isEmpty()) problems.append(calendar.notice);
  }
  if (settingsSetAside_) problems.append(settingsSetAside_->Message());
  if (saveProblem_) problems.append(saveProblem_());
  // Empty when there is nothing to say, which UpdateMessage takes as the bar hidden.
  return problems.join('\n');
}

void PlannerWindow::UpdateMessage() {
  // Any refresh of the calendars' state replaces an export or print failure shown in the bar.
  outputProblem_ = nullptr;
  const std::vector<OpenCalendar>& calendars = calendars_.Calendars();
  retry_->setVisible(std::any_of(calendars.begin(), calendars.end(),
                                 [](const OpenCalendar& c) { return c.slow || !c.problem.isEmpty(); }));
  const QString text = ProblemsText();
  messageText_->setText(text);
  // One bar for every file, shown again only when what it says changes.
  messageBar_->setVisible(!text.isEmpty() && text != dismissed_);
  // Clearing it means the same problem, if it comes back after having gone, is shown again.
  if (text.isEmpty()) dismissed_.clear();
}

// Shown whatever the user dismissed before; kept as a closure so that Retranslate can word it
// anew.
void PlannerWindow::ShowOutputProblem(std::function<QString()> problem) {
  outputProblem_ = std::move(problem);
  messageText_->setText(outputProblem_());
  messageBar_->show();
}

void PlannerWindow::RetryFailed() {
  const std::vector<OpenCalendar>& calendars = calendars_.Calendars();
  for (std::size_t i = 0; i < calendars.size(); ++i)
    if (!calendars[i].problem.isEmpty() || calendars[i].slow) calendars_.Retry(i);
}

// Empty while the bar is hidden, dismissed included.
QString PlannerWindow::Message() const { return messageBar_->isVisible() ? messageText_->text() : QString(); }

QStringList PlannerWindow::EventsOn(const QDate& day) const {
  QStringList events;
  // An invalid date, or one ToCalendarDay cannot convert, gives an empty list.
  const std::optional<CalendarDay> wanted = day.isValid() ? ToCalendarDay(day) : std::nullopt;
  if (!wanted) return events;
  for (const OpenCalendar& calendar : calendars_.Calendars()) {
    std::vector<const MarkedSpan*> on;
    AddMarksOn(calendar.spans, *wanted, on);
    for (const MarkedSpan* mark : on) {
      // The calendar by its own name where it has one, else by its file's.
      const std::string& own = mark->event ? mark->event->calendarName : std::string();
      const QString name = own.empty() ? QFileInfo(calendar.path).fileName() : QString::fromStdString(own);
      //: an event's text, then the calendar it comes from
      events.append(tr("%1 (%2)").arg(QString::fromStdString(mark->text), name));
    }
  }
  // Holidays are looked up for the day's own year, in the region currently checked in the menu.
  const std::optional<HolidayRegion> region = Choices().holidays;
  if (region) {
    const std::vector<MarkedSpan> holidays = PublicHolidays(*region, day.year());
    std::vector<const MarkedSpan*> on;
    AddMarksOn(holidays, *wanted, on);
    // The holiday's own name is as the holiday rules give it.
    for (const MarkedSpan* holiday : on)
      events.append((*region == HolidayRegion::Portugal ? tr("%1 (holiday in Portugal)") : tr("%1 (holiday in Brazil)"))
                        .arg(QString::fromStdString(holiday->text)));
  }
  return events;
}

QString PlannerWindow::DescribeDay(const QDate& day) const {
  // The first line is the long date in the sheet's names locale; each event follows on its own
  // line.
  QStringList lines{sheet_->namesLocale().toString(day, QLocale::LongFormat)};
  lines += EventsOn(day);
  return lines.join('\n');
}

void PlannerWindow::SelectDay(const QDate& day) {
  if (!day.isValid() || day == selected_) return;
  selected_ = day;
  UpdatePanel();
}

void PlannerWindow::UpdatePanel() {
  // Nothing to show until a day has been selected.
  if (!selected_.isValid()) return;
  dayTitle_->setText(sheet_->namesLocale().toString(selected_, QLocale::LongFormat));
  dayList_->clear();
  const QStringList events = EventsOn(selected_);
  dayList_->addItems(events);
  // The placeholder is a list item too, so PanelLines returns it as well.
  if (events.isEmpty()) dayList_->addItem(tr("Nothing on this day"));
}

// Reads back what the panel shows, the placeholder included.
QStringList PlannerWindow::PanelLines() const {
  QStringList lines;
  for (int i = 0; i < dayList_->count(); ++i) lines.append(dayList_->item(i)->text());
  return lines;
}

ExportOptions PlannerWindow::OptionsForExport(const QString& output) const {
  const PlannerChoices choices = Choices();
  ExportOptions options;
  options.year = sheet_->year();
  options.firstMonth = static_cast<std::uint8_t>(choices.firstMonth);
  options.startDay = choices.mondayFirst ? sdMonday : sdSunday;
  // encodeName gives the path in the file system's local encoding.
  options.output = QFile::encodeName(output).toStdString();
  // Decided by the suffix alone: anything that does not end in ".pdf", in any case, is written as
  // PNG.
  options.kind = output.endsWith(".pdf", Qt::CaseInsensitive) ? OutputKind::Pdf : OutputKind::Png;
  options.look = choices.printLook ? Look::Paper : Look::Window;
  options.content.program = "anoteca-planner";
  options.content.holidays = choices.holidays;
  options.content.weekNumbers = choices.weekNumbers;
  // Portugal's names are the sheet's own, which the export writes for no language.
  const QLocale names = sheet_->namesLocale();
  const bool own = names.language() == QLocale::Portuguese && names.territory() == QLocale::Portugal;
  options.content.lang = own ? std::string() : names.name().toStdString();
  return options;
}

SheetMarks PlannerWindow::HeldMarks() const {
  std::vector<HeldCalendar> held;
  for (const OpenCalendar& calendar : calendars_.Calendars())
    held.push_back({calendar.spans, ToTColor(calendar.color).value_or(clWhite)});
  const int year = sheet_->year();
  // Same year range as UpdateYears gives the calendars, so the output holds the marks of every
  // year on the sheet.
  return SheetMarks::Held(std::move(held), Choices().holidays, year, LastYearOfSheet(year, sheet_->firstMonth()));
}

// Returns an empty string on success, else the std::exception's message for the caller to show.
QString PlannerWindow::ExportTo(const QString& path) {
  try {
    OutputFile output(QFile::encodeName(path).toStdString(), "anoteca-planner");
    output.Write(SheetFile(OptionsForExport(path), HeldMarks()));
    return {};
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

void PlannerWindow::Export(const QString& filter, const QString& suffix) {
  //: the title of the dialog that asks where to export the sheet
  QString path = QFileDialog::getSaveFileName(this, tr("Export"), QString("anoteca-%1.%2").arg(sheet_->year()).arg(suffix), filter);
  if (path.isEmpty()) return;
  // The suffix is added when the chosen name lacks it: "plan" becomes "plan.pdf", while "plan.PDF"
  // is kept as it is.
  if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) path += '.' + suffix;
  ExportAndReport(path);
}

void PlannerWindow::ExportAndReport(const QString& path) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QString error = ExportTo(path);
  // ExportTo catches std::exception, so the cursor comes back before any error reaches the bar.
  QGuiApplication::restoreOverrideCursor();
  if (error.isEmpty()) {
    statusBar()->showMessage(tr("Written to %1").arg(path), 5000);
  } else {
    ShowOutputProblem([error] { return tr("Could not export: %1").arg(error); });
  }
}

void PlannerWindow::PrintOn(QPrinter& printer) {
  // The ".pdf" name makes OptionsForExport choose the PDF kind; the look is then forced to paper
  // whatever is chosen on screen.
  ExportOptions options = OptionsForExport("print.pdf");
  options.look = Look::Paper;
  // Only a Letter page gives Letter; any other page size prints as A4.
  options.paper = printer.pageLayout().pageSize().id() == QPageSize::Letter ? Paper::Letter : Paper::A4;
  printer.setDocName(PdfTitleOf(options));
  printer.setCreator("Anoteca");
  // The sheet is replayed from a recording whose fonts are sized for 96
  // dpi; Qt prints through PDF on this system, which takes any resolution.
  printer.setResolution(96);
  try {
    DrawPages(options, HeldMarks(), printer);
  } catch (const std::exception& error) {
    ShowOutputProblem([why = QString::fromUtf8(error.what())] { return tr("Could not print: %1").arg(why); });
  }
}

void PlannerWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintOn(printer);
}

void PlannerWindow::PrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  // The preview can ask for the pages more than once, for instance after a page setup change; each
  // request draws them afresh.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintOn(*p); });
  preview.exec();
}

void PlannerWindow::OpenDialog() {
  const QStringList paths = QFileDialog::getOpenFileNames(
      this, tr("Open Calendar"), QString(),
      tr("Calendars (*.ics *.txt);;iCalendar files (*.ics);;Date lists (*.txt);;All files (*)"));
  OpenFiles(paths);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  QSettings settings;
  // Written unconditionally, geometry included, whether or not anything changed since the last
  // save.
  SaveChoices(settings, Choices());  // nowhere left to say a failure
  QMainWindow::closeEvent(event);
}

void PlannerWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // The drag is accepted when at least one URL is a local file; dropEvent skips the others.
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
    event->acceptProposedAction();
}

void PlannerWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  OpenFiles(paths);
  event->acceptProposedAction();
}
