#include "platform/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <algorithm>
#include <limits>

#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/NumberText.h"

namespace {

// Holding a spin button steps 400 ms after the press, then every 100 ms.
class SpinRepeatStyle final : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_SpinBox_ClickAutoRepeatThreshold) return 400;
    if (hint == SH_SpinBox_ClickAutoRepeatRate) return 100;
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
