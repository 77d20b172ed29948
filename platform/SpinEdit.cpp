#include "platform/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <limits>

#include "platform/ErrorReport.h"
#include "platform/Dates.h"
#include "platform/NumberText.h"

namespace {

// Holding a spin button steps 400 ms after the press, then every 100 ms; no
// modifier makes a step of ten (Qt's default for Ctrl).
class SpinRepeatStyle final : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_SpinBox_ClickAutoRepeatThreshold) return 400;
    if (hint == SH_SpinBox_ClickAutoRepeatRate) return 100;
    if (hint == SH_SpinBox_StepModifier) return Qt::NoModifier;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  auto* style = new SpinRepeatStyle;
  style->setParent(this);
  setStyle(style);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAccelerated(false);
  setKeyboardTracking(true);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  lastText_ = QStringLiteral("0");
  lineEdit()->setText(lastText_);
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { TextEdited(text); });
  // Timers may fire early by a few per cent unless precise.
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, [this] { RepeatHeldButton(); });
}

std::string TSpinEdit::Text() const { return lineEdit()->text().toStdString(); }

std::int32_t TSpinEdit::Value() const {
  std::int32_t value = MinValue;
  TryStrToInt(lineEdit()->text().toStdString(), value);
  return value;
}

void TSpinEdit::SetValue(std::int32_t value) {
  if (MinValue != MaxValue) value = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
  const QString text = QString::fromStdString(IntToStr(value));
  if (text != lineEdit()->text()) lineEdit()->setText(text);
}

void TSpinEdit::TextEdited(const QString& text) {
  if (text == lastText_) return;
  lastText_ = text;
  if (OnChange) GuardedCall([this] { OnChange(this); });
}

void TSpinEdit::stepBy(int steps) {
  // 64-bit arithmetic: stepping stops at the 32-bit limits instead of wrapping.
  const std::int64_t next = std::int64_t{Value()} + std::int64_t{steps} * Increment;
  SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
  selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

// Any text stands: typed characters are filtered in keyPressEvent, and pasted
// text is kept as it is.
QValidator::State TSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

void TSpinEdit::fixup(QString&) const {}

bool TSpinEdit::AcceptsCharacter(QChar c) const {
  return c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || QString(c) == locale().decimalPoint();
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      QApplication::beep();
      event->accept();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      event->accept();  // the box steps by one only
      return;
    default: break;
  }
  // Printable characters pass only when they can be part of a number;
  // control characters (Backspace, Ctrl+V, ...) and keys without text pass.
  const QString text = event->text();
  const bool printable = !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7F;
  if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    for (const QChar c : text) {
      if (!AcceptsCharacter(c)) {
        QApplication::beep();
        event->accept();
        return;
      }
    }
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusInEvent(event);
  // A click into the text places the cursor; any other way in selects all.
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

// ---- The up and down buttons -------------------------------------------
// Qt's spin box steps as a button goes down; this one steps when it comes up
// over the button, as a click does, and repeats while it is held.

QRect TSpinEdit::ButtonRect(QStyle::SubControl button) const {
  QStyleOptionSpinBox option;
  QAbstractSpinBox::initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_SpinBox, &option, button, this);
}

QStyle::SubControl TSpinEdit::ButtonAt(QPoint point) const {
  for (const QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown})
    if (ButtonRect(button).contains(point)) return button;
  return QStyle::SC_None;
}

void TSpinEdit::StepFor(QStyle::SubControl button) {
  stepBy(button == QStyle::SC_SpinBoxUp ? 1 : -1);
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
  const QStyle::SubControl button =
      event->button() == Qt::LeftButton ? ButtonAt(event->position().toPoint()) : QStyle::SC_None;
  if (button == QStyle::SC_None || heldButton_ != QStyle::SC_None) {
    QAbstractSpinBox::mousePressEvent(event);
    return;
  }
  event->accept();
  heldButton_ = button;
  overHeldButton_ = true;
  repeat_.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
  update();
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* event) {
  if (heldButton_ != QStyle::SC_None) {
    const bool over = ButtonRect(heldButton_).contains(event->position().toPoint());
    if (over != overHeldButton_) {
      overHeldButton_ = over;
      update();
    }
  }
  QAbstractSpinBox::mouseMoveEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || heldButton_ == QStyle::SC_None) {
    QAbstractSpinBox::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  const QStyle::SubControl button = heldButton_;
  ReleaseHeldButton();
  if (ButtonRect(button).contains(event->position().toPoint())) StepFor(button);
}

void TSpinEdit::RepeatHeldButton() {
  if (!StillHeld()) {
    ReleaseHeldButton();
    return;
  }
  repeat_.setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
  if (overHeldButton_) StepFor(heldButton_);
}

// A modal box (an error a step raised, say) blocks the window: its mouse
// events, the release among them, are dropped, so the box must look for
// itself. Qt keeps the buttons' state from the window system even for a
// blocked window.
bool TSpinEdit::StillHeld() const {
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return false;
  if (!isVisible() || !isEnabled() || !isActiveWindow()) return false;
  if (QApplication::activePopupWidget() != nullptr) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != window()) return false;
  const QWidget* grabber = QWidget::mouseGrabber();
  return grabber == nullptr || grabber == this;
}

void TSpinEdit::ReleaseHeldButton() {
  heldButton_ = QStyle::SC_None;
  overHeldButton_ = false;
  repeat_.stop();
  update();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  if (heldButton_ != QStyle::SC_None) ReleaseHeldButton();
  QAbstractSpinBox::focusOutEvent(event);
}

void TSpinEdit::changeEvent(QEvent* event) {
  const bool lost = event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange;
  if (lost && heldButton_ != QStyle::SC_None && !StillHeld()) ReleaseHeldButton();
  QAbstractSpinBox::changeEvent(event);
}

void TSpinEdit::hideEvent(QHideEvent* event) {
  if (heldButton_ != QStyle::SC_None) ReleaseHeldButton();
  QAbstractSpinBox::hideEvent(event);
}

void TSpinEdit::initStyleOption(QStyleOptionSpinBox* option) const {
  QAbstractSpinBox::initStyleOption(option);
  if (heldButton_ != QStyle::SC_None && overHeldButton_) {
    option->activeSubControls = heldButton_;
    option->state |= QStyle::State_Sunken;
  }
}
