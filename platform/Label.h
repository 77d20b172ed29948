#pragma once
// A text label that sizes itself to its caption and shows its parent's
// background, in the parent's font.

#include <QLabel>
#include <string>

#include "platform/GraphicControl.h"

class TLabel final : public QLabel, public TObject {
public:
  explicit TLabel(QWidget* parent);

  std::string Caption() const { return text().toStdString(); }
  void SetCaption(const std::string& caption);
  void SetBounds(int left, int top, int width, int height);

private:
  void AutoSize();
};
