#include "platform/Form.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "platform/ControlHost.h"
#include "platform/Fonts.h"

TForm::TForm() {
  setAutoFillBackground(true);
  SetColor(FColor);
  SetFont(FFont);
}

void TForm::SetCaption(const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  if (title != windowTitle()) setWindowTitle(title);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == bsToolWindow) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
  } else {
    setWindowFlags(Qt::Window);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TForm::SetClientSize(int width, int height) {
  if (windowFlags() & Qt::CustomizeWindowHint) setFixedSize(width, height);
  else resize(width, height);
}

void TForm::SetColor(TColor color) {
  FColor = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(ColorToRGB(color)));
  setPalette(palette);
  for (ControlHost* host : findChildren<ControlHost*>(Qt::FindDirectChildrenOnly))
    host->Control().ParentColorChanged(color);
}

void TForm::SetFont(const TFont& font) {
  FFont = font;
  QWidget::setFont(ToQFont(font));
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(ColorToRGB(font.Color)));
  setPalette(palette);
}

void TForm::Show() {
  show();
  activateWindow();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::showEvent(QShowEvent* event) {
  if (!shownOnce_) {
    shownOnce_ = true;
    if (FPosition == poDesktopCenter) CenterOnDesktop();
  }
  QWidget::showEvent(event);
}

void TForm::CenterOnDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The desktop is all monitors together; the window is its frame.
  const QRect desktop = screen->virtualGeometry();
  const QSize frame = frameGeometry().size();
  move(desktop.x() + std::max(0, (desktop.width() - frame.width()) / 2),
       desktop.y() + std::max(0, (desktop.height() - frame.height()) / 2));
}
