#pragma once
// A top-level window built from a form description: fixed client size,
// background colour that its window-less controls follow, a window font that
// its labels and edits use, a caption, and OnCreate once it is built.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <string>

#include "platform/GraphicControl.h"
#include "platform/Graphics.h"

enum TFormBorderStyle : std::uint8_t { bsSizeable, bsToolWindow };
enum TPosition : std::uint8_t { poDesigned, poDesktopCenter };

class TForm : public QWidget, public TObject {
public:
  TForm();

  std::string Caption() const { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption);

  // A tool window: thin frame, close box only, not resizable. It still gets
  // a task-bar entry, since on Linux it is the program's only window.
  void SetBorderStyle(TFormBorderStyle style);
  void SetClientSize(int width, int height);
  TColor Color() const { return FColor; }
  // The form's background; hosted controls that follow it take it too.
  void SetColor(TColor color);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);
  void SetPosition(TPosition position) { FPosition = position; }
  // The window's icon, read from an image file.
  void SetIconFile(const QString& path);

  // Shows the window and makes it the active one, so that its first
  // control that takes the focus gets it, even where no window manager
  // activates new windows.
  void Show();

  TNotifyEvent OnCreate;
  // Runs OnCreate; the application calls it once the form is built.
  void DoCreate();

protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

private:
  bool IsOnScreen() const;
  QSize FrameSize() const;
  void CenterOnDesktop();
  void CenterOnceFramed();

  static constexpr std::chrono::milliseconds kFramePollInterval{50};
  static constexpr int kFramePolls = 60;  // three seconds

  TColor FColor = clBtnFace;
  TFont FFont;
  TPosition FPosition = poDesigned;
  bool shownOnce_ = false;
  // The frame size the window was last centred with. The window manager
  // adds its frame only after the first show, so the window is centred
  // again once, when the frame it reports first differs from the client area.
  QSize centredFrame_;
  bool awaitingFrame_ = false;
  QTimer framePoll_;
  int framePolls_ = 0;
};
