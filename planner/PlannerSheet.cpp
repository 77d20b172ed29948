#include "planner/PlannerSheet.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

// Drawn over the sheet, which paints itself on a child of its own: a
// sibling on top is the one place a mark can go without touching it.
class PlannerSheet::FocusMark final : public QWidget {
public:
  explicit FocusMark(PlannerSheet* sheet) : QWidget(sheet), sheet_(sheet) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!sheet_->hasFocus()) return;
    const QRect day = sheet_->dayRect(sheet_->focusDay());
    if (!day.isValid()) return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(day.adjusted(0, 0, -1, -1));
  }

private:
  PlannerSheet* sheet_;
};

PlannerSheet::PlannerSheet(QWidget* parent) : Anoteca::YearCalendar(parent) {
  mark_ = new FocusMark(this);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(tr("Year calendar"));
  mark_->raise();
  // The focus day stays on the sheet as its months change.
  connect(this, &YearCalendar::yearChanged, this, [this] { setFocusDay(focus_); });
  connect(this, &YearCalendar::firstMonthChanged, this, [this] { setFocusDay(focus_); });
  connect(this, &YearCalendar::clicked, this, [this](const QDate& day) { setFocusDay(day); });
  // What is said of the focused day changes with the marks, holidays and
  // language under it, without the focus moving.
  connect(this, &YearCalendar::marksChanged, this, &PlannerSheet::Retell);
  connect(this, &YearCalendar::holidaysChanged, this, &PlannerSheet::Retell);
  connect(this, &YearCalendar::namesLocaleChanged, this, &PlannerSheet::Retell);
}

QDate PlannerSheet::firstDay() const {
  const QDate first(year(), firstMonth(), 1);
  return first;
}

QDate PlannerSheet::lastDay() const { return firstDay().addMonths(12).addDays(-1); }

void PlannerSheet::setFocusDay(const QDate& day) {
  const QDate first = firstDay(), last = lastDay();
  if (!first.isValid() || !last.isValid()) return;
  const QDate held = !day.isValid() ? first : std::clamp(day, first, last);
  if (held == focus_) return;
  focus_ = held;
  mark_->update();
  Announce();
  emit focusDayChanged(focus_);
}

bool PlannerSheet::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      // Only a day with something on it, or its date alone, is worth a tip.
      auto* help = static_cast<QHelpEvent*>(event);
      const QDate day = dateAt(help->pos());
      // The events' texts come from the user's files: a tooltip would take
      // them for markup, so they go as plain text turned into rich text.
      if (day.isValid() && describeDay)
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(describeDay(day)), this, dayRect(day));
      else QToolTip::hideText();
      return true;
    }
    // The mark is made while the sheet is; until then there is nothing to place.
    case QEvent::Resize:
      if (mark_) mark_->setGeometry(rect());
      break;
    case QEvent::ChildAdded:
      if (mark_) mark_->raise();
      break;
    default: break;
  }
  return YearCalendar::event(event);
}

void PlannerSheet::changeEvent(QEvent* event) {
  // What is said of the focused day is worded in the language of the moment.
  if (event->type() == QEvent::LanguageChange) {
    if (focus_.isValid() && describeDay) Retell();
    else setAccessibleName(tr("Year calendar"));
  }
  YearCalendar::changeEvent(event);
}

void PlannerSheet::keyPressEvent(QKeyEvent* event) {
  if (!focus_.isValid()) setFocusDay(firstDay());
  const QDate day = focus_;
  QDate next;
  switch (event->key()) {
    case Qt::Key_Left: next = day.addDays(layoutDirection() == Qt::RightToLeft ? 1 : -1); break;
    case Qt::Key_Right: next = day.addDays(layoutDirection() == Qt::RightToLeft ? -1 : 1); break;
    case Qt::Key_Up: next = day.addDays(-7); break;
    case Qt::Key_Down: next = day.addDays(7); break;
    case Qt::Key_PageUp: next = day.addMonths(-1); break;
    case Qt::Key_PageDown: next = day.addMonths(1); break;
    case Qt::Key_Home: next = QDate(day.year(), day.month(), 1); break;
    case Qt::Key_End: next = QDate(day.year(), day.month(), day.daysInMonth()); break;
    default: YearCalendar::keyPressEvent(event); return;
  }
  setFocusDay(next);
  event->accept();
}

void PlannerSheet::focusInEvent(QFocusEvent* event) {
  if (!focus_.isValid()) {
    const QDate today = QDate::currentDate();
    setFocusDay(today >= firstDay() && today <= lastDay() ? today : firstDay());
  }
  mark_->update();
  Announce();
  YearCalendar::focusInEvent(event);
}

void PlannerSheet::focusOutEvent(QFocusEvent* event) {
  mark_->update();
  YearCalendar::focusOutEvent(event);
}

void PlannerSheet::Retell() {
  if (!focus_.isValid() || !describeDay) return;
  // The accessible name is what a screen reader speaks on focus and on a
  // name change; setting it sends the change.
  setAccessibleName(describeDay(focus_));
}

void PlannerSheet::Announce() {
  if (!focus_.isValid() || !describeDay) return;
  Retell();
  if (hasFocus()) {
    QAccessibleEvent focused(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}
