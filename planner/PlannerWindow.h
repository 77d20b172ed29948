#pragma once
// The planner's one window: the year sheet with a year box, the user's
// calendar files marked on it, holidays, week numbers, weekday order,
// language, first month and look chosen from the menus, a side panel with
// the selected day's events, an inline bar naming files that cannot be
// read, and printing and export that draw the pages anoteca-render draws.
// Everything chosen is remembered in QSettings. It speaks the user's
// language, or the one chosen, and says everything again when it changes.

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "planner/InterfaceLanguage.h"
#include "planner/OpenCalendars.h"
#include "planner/PlannerSettings.h"
#include "export/ExportOptions.h"

class PlannerSheet;
class QLabel;
class QListWidget;
class QPrinter;
class QSpinBox;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;

class PlannerWindow final : public QMainWindow {
  Q_OBJECT
public:
  explicit PlannerWindow(QWidget* parent = nullptr);
  ~PlannerWindow() override;

  // Opens calendar files as the command line, a drop or the Open dialog
  // gives them; files open already are skipped.
  void OpenFiles(const QStringList& paths);

  PlannerSheet& Sheet() const { return *sheet_; }
  const OpenCalendars& Calendars() const { return calendars_; }
  // The events of a day, each "text (calendar)", the holiday last.
  QStringList EventsOn(const QDate& day) const;
  // What the message bar says; empty while it is hidden.
  QString Message() const;
  // The selected day and what the side panel lists for it.
  QDate SelectedDay() const { return selected_; }
  QStringList PanelLines() const;
  // The choices as they would be remembered now.
  PlannerChoices Choices() const;
  // How this sheet is drawn into `output`: its years, layout and content,
  // the marks left out (they come from HeldMarks).
  ExportOptions OptionsForExport(const QString& output) const;
  // The marks of the open calendars as the sheet shows them, for export
  // and print: nothing is read again.
  SheetMarks HeldMarks() const;
  // Writes the sheet as a PNG or PDF file; the error's text, or empty.
  QString ExportTo(const QString& path);
  // ExportTo, then says where in the status bar or why not in the message bar.
  void ExportAndReport(const QString& path);
  // Draws the printed pages on `printer`.
  void PrintOn(QPrinter& printer);
  void SelectDay(const QDate& day);
  void ShowYear(int year);

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void BuildMenus();
  // Keeps `text` (a source text, QT_TR_NOOP) as what `action` says, in the
  // language of the moment.
  QAction* Said(QAction* action, const char* text);
  // Says every text of the window's own again, in the language installed.
  void Retranslate();
  // The interface language and the names' locale the choices come to.
  QString InterfaceLanguageNow() const;
  QLocale NamesLocaleNow() const;
  void UpdateLanguageMenu();
  void ChooseNamesLanguage();
  void UpdateMonthNames();
  void Apply(const PlannerChoices& choices);
  void MarksChanged();
  void ChoicesChanged();
  void Remember(const PlannerChoices& choices);
  void UpdateYears();
  void UpdatePanel();
  void UpdateMessage();
  // The message bar's text for the calendars and settings; empty when all is well.
  QString ProblemsText() const;
  // Shows why an export or a print failed, until the bar says something else.
  void ShowOutputProblem(std::function<QString()> problem);
  void RetryFailed();
  QString DescribeDay(const QDate& day) const;
  void OpenDialog();
  void Export(const QString& filter, const QString& suffix);
  void Print();
  void PrintPreview();

  OpenCalendars calendars_;
  PlannerSheet* sheet_ = nullptr;
  QSpinBox* yearBox_ = nullptr;
  QLabel* dayTitle_ = nullptr;
  QListWidget* dayList_ = nullptr;
  QWidget* messageBar_ = nullptr;
  QLabel* messageText_ = nullptr;
  QToolButton* retry_ = nullptr;
  QToolButton* dismiss_ = nullptr;
  QLabel* yearLabel_ = nullptr;
  QToolBar* tools_ = nullptr;
  QString dismissed_;  // the message the user closed; shown again once it changes
  // Messages are kept as the way to say them, so that they are said again
  // in a new language.
  std::optional<OversizedSettings> settingsSetAside_;  // why the settings file was not read
  std::function<QString()> saveProblem_;    // why the choices could not be saved; empty when they were
  std::function<QString()> outputProblem_;  // why an export or print failed, while the bar says so
  QDate selected_;
  PlannerChoices choices_;
  QStringList recent_;
  PlannerChoices saved_;  // the choices as last read or written
  bool restoring_ = false;  // choices being applied, not made

  QActionGroup* holidayGroup_ = nullptr;
  QActionGroup* startGroup_ = nullptr;
  QActionGroup* lookGroup_ = nullptr;
  QActionGroup* monthGroup_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QAction* weekNumbers_ = nullptr;
  QAction* moreLanguages_ = nullptr;
  InterfaceTranslation translation_;
  QString interfaceLanguage_;  // chosen from the Language menu; empty: the system's
  QString language_;           // the names' locale chosen apart; empty: the interface language's
  std::vector<std::pair<QAction*, const char*>> texts_;  // actions and menus with their source texts
  std::vector<std::pair<QAction*, const char*>> themedIcons_;  // set after the first frame
  QMenu* recentMenu_ = nullptr;
  QMenu* calendarsMenu_ = nullptr;
};
