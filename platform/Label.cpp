#include "platform/Label.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);  // the parent's colour shows through
  setTextFormat(Qt::PlainText);
  setContentsMargins(0, 0, 0, 0);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
  AutoSize();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  AutoSize();
}

void TLabel::AutoSize() {
  // Keep the left edge; width and height follow the text.
  resize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
}
