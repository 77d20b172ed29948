#pragma once
// A numeric spin box whose text is the truth: Value reads the text as a
// 32-bit integer (MinValue when it does not convert), OnChange follows every
// change of the text, typed characters are filtered but pasted text is not,
// and the range applies only when MinValue and MaxValue differ.

#include <QAbstractSpinBox>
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

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  void TextEdited(const QString& text);
  bool AcceptsCharacter(QChar c) const;

  QString lastText_;
};
