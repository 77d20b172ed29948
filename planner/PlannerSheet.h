#pragma once
// The planner's year sheet: the calendar widget taking keyboard focus, with
// a focus day moved by the keys (arrows a day or a week, Page Up/Down a
// month, Home/End the month's first and last day) and drawn as a dotted
// box, tooltips naming a day's events, and the focused day told to screen
// readers through its accessible name.

#include <QDate>
#include <QString>
#include <functional>

#include <Anoteca/YearCalendar.h>

class PlannerSheet final : public Anoteca::YearCalendar {
  Q_OBJECT
public:
  explicit PlannerSheet(QWidget* parent = nullptr);

  // The text shown for a day: its date in the names' language, then each
  // event on a line of its own.
  std::function<QString(const QDate&)> describeDay;

  QDate focusDay() const { return focus_; }
  // Moves the focus day; a day off the sheet is held to its months.
  void setFocusDay(const QDate& day);
  // The first and last day the sheet shows.
  QDate firstDay() const;
  QDate lastDay() const;

  // The sheet at its own size at least: the planner's window is laid out
  // for it, and only grows it.
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void focusDayChanged(const QDate& day);

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  class FocusMark;
  // Tells the focused day anew: its name, and with the focus a focus event.
  void Announce();
  // Brings the focused day's name up to date.
  void Retell();

  QDate focus_;
  FocusMark* mark_ = nullptr;
};
