#pragma once
// The application object: owns Qt's application, creates the main form, runs
// the event loop and is the sink of the error report (ErrorReport.h): every
// error that reaches it is shown in an error box.
//
// One error box at a time: each box is a modal loop nested in the one that
// raised it, so a source that keeps failing (a timer, a repaint) would
// otherwise stack boxes without end. An error that arrives while a box is
// showing, or about to show, is folded into it: a message the box already
// says adds nothing, a new one becomes a line of its own, and past a few
// lines the rest go to stderr. The next error after the box closes opens a
// new one.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/ErrorReport.h"

class TForm;

class TApplication final {
public:
  // Starts Qt and fills the name tables from the user's regional settings.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  const std::string& Title() const { return FTitle; }
  // The title of error boxes. The window caption stays the form's own.
  void SetTitle(const std::string& title) { FTitle = title; }

  // Creates a form; the first one becomes the main window. The reference is
  // set before the form's OnCreate runs, so handlers can use it.
  template <typename T>
  void CreateForm(T*& reference) {
    auto* form = new T();
    reference = form;
    Adopt(form);
    form->DoCreate();
  }

  // Shows the main window and runs until it is closed; returns the exit status.
  int Run();

  // Replaces the error box, as tests do.
  std::function<void(const std::exception&)> OnException;
  // Shows the error's message, with a full stop, in a box titled Title(), or
  // hands it to OnException.
  void HandleException(const std::exception& error);
  // Most lines an error box holds; further messages go to stderr.
  static constexpr int kMostErrorBoxLines = 5;

private:
  void Adopt(TForm* form);
  // Adds a message to the box that shows or is about to.
  void FoldIntoErrorBox(const QString& text);
  // Runs the error box until it is closed.
  void ShowErrorBox();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<TForm> mainForm_;
  std::string FTitle;
  // The lines of the box that shows or is about to; empty while there is none.
  QStringList errorLines_;
  QPointer<QMessageBox> errorBox_;  // the box while it shows
};

extern TApplication* Application;
