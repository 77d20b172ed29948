#include "platform/Form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWindow>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <algorithm>

#include "platform/ControlHost.h"
#include "platform/Fonts.h"
#include "platform/QtColors.h"

TForm::TForm() {
  setAutoFillBackground(true);
  // No event says when the window manager's frame extents reach Qt, so the
  // frame is also looked at on a short timer until it shows or time is up.
  framePoll_.setInterval(kFramePollInterval);
  connect(&framePoll_, &QTimer::timeout, this, [this] {
    if (++framePolls_ >= kFramePolls) framePoll_.stop();
    CenterOnceFramed();
  });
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
  setProperty("TColor", QVariant::fromValue(color));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  setPalette(palette);
  for (ControlHost* host : findChildren<ControlHost*>(Qt::FindDirectChildrenOnly))
    host->Control().ParentColorChanged(color);
}

void TForm::SetFont(const TFont& font) {
  FFont = font;
  QWidget::setFont(ToQFont(font));
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ToQColor(font.Color));
  setPalette(palette);
}

void TForm::SetIconFile(const QString& path) { setWindowIcon(QIcon(path)); }

bool TForm::IsOnScreen() const { return windowHandle() != nullptr && windowHandle()->isExposed(); }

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
    if (FPosition == poDesktopCenter) {
      CenterOnDesktop();
      awaitingFrame_ = true;
      framePoll_.start();
    }
  }
  QWidget::showEvent(event);
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The window manager frames the window after the first show: the client
  // moves into the frame, the frame's extents arrive, the window is exposed
  // and activated. At the first of these that shows a frame, the outer
  // frame, title bar included, is centred; where no frame ever comes, the
  // client area stays centred.
  const QEvent::Type type = event->type();
  if (type == QEvent::Move || type == QEvent::UpdateRequest || type == QEvent::WindowActivate ||
      type == QEvent::ActivationChange)
    CenterOnceFramed();
  return handled;
}

// The window's outer size, asked of the window system each time: the
// widget's own frame geometry keeps the frame it saw first, which may be
// none when the window manager's frame arrives with no move after it.
QSize TForm::FrameSize() const {
  const QWindow* window = windowHandle();
  if (!window) return frameGeometry().size();
  const QMargins margins = window->frameMargins();
  return size().grownBy(margins);
}

void TForm::CenterOnceFramed() {
  if (!awaitingFrame_) return;
  // While the window is being mapped Qt may report a frame smaller than the
  // window itself; only a frame around the whole client area counts.
  const QSize frame = FrameSize();
  const bool framed = frame.width() >= width() && frame.height() >= height() && frame != size();
  if (!framed || frame == centredFrame_) return;
  awaitingFrame_ = false;
  framePoll_.stop();
  CenterOnDesktop();
}

void TForm::CenterOnDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The desktop is all monitors together; the window is its frame.
  const QRect desktop = screen->virtualGeometry();
  const QSize frame = FrameSize();
  centredFrame_ = frame;
  const QPoint corner(desktop.x() + std::max(0, (desktop.width() - frame.width()) / 2),
                      desktop.y() + std::max(0, (desktop.height() - frame.height()) / 2));
  // On the screen the window is placed through its window system window,
  // with the frame measured above; the widget's move would add the frame
  // it saw first. Before that the widget's own position is the one shown.
  if (IsOnScreen()) windowHandle()->setFramePosition(corner);
  else move(corner);
}
