#pragma once
// A numeric spin box whose text is the truth: Value reads the text as a
// 32-bit integer (MinValue when it does not convert), OnChange follows every
// change of the text, typed characters are filtered but pasted text is not,
// and the range applies only when MinValue and MaxValue differ. Every step
// is Increment, whatever modifier is held; a button steps when the mouse
// button is released over it, and while held 400 ms after the press and then
// every 100 ms. The hold ends, with no further step, as soon as the box can
// no longer see its end: the mouse button is up wherever it was released,
// the box loses the focus or the mouse to another window, a popup or a modal
// box, or it is hidden or disabled.

#include <QAbstractSpinBox>
#include <QStyle>
#include <QTimer>
#include <cstdint>
#include <string>

#include "platform/GraphicControl.h"

class TSpinEdit final : public QAbstractSpinBox, public TObject {
public:
  explicit TSpinEdit(QWidget* parent);

  std::int32_t MinValue = 0;
  std::int32_t MaxValue = 0;
  std::int32_t Increment = 1;
  TNotifyEvent OnChange;

  std::int32_t Value() const;
  // Held to MinValue..MaxValue when they differ; a write that leaves the
  // text as it was raises no OnChange.
  void SetValue(std::int32_t value);
  std::string Text() const;
  // The edit inside the box: its selection, cursor and clipboard commands.
  using QAbstractSpinBox::lineEdit;

  void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

  // Where the up (SC_SpinBoxUp) or down (SC_SpinBoxDown) button lies.
  QRect ButtonRect(QStyle::SubControl button) const;

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void initStyleOption(QStyleOptionSpinBox* option) const override;

private:
  void TextEdited(const QString& text);
  bool AcceptsCharacter(QChar c) const;
  QStyle::SubControl ButtonAt(QPoint point) const;
  void StepFor(QStyle::SubControl button);
  void RepeatHeldButton();
  // False once the held button's release may never reach the box.
  bool StillHeld() const;
  void ReleaseHeldButton();

  QString lastText_;
  // The button the left mouse button went down on, while it is held.
  QStyle::SubControl heldButton_ = QStyle::SC_None;
  bool overHeldButton_ = false;  // it shows pressed and repeats only then
  QTimer repeat_;
};
