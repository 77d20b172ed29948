/*
 * Builds the window, points Form1 at it and runs its OnCreate; when shown, it waits for exposure
 * and paints the calendar. Teardown destroys the form before clearing Form1.
 */
#include "tests/support/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QTest>

MainWindowFixture::MainWindowFixture(TDateTime now, Showing showing)
    : clock_(now), form(std::make_unique<TForm1>()) {
  Form1 = form.get();
  form->DoCreate();
  if (showing == Showing::Hidden) return;
  form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  PaintCalendar();
}

MainWindowFixture::~MainWindowFixture() {
  form.reset();
  Form1 = nullptr;
}

void MainWindowFixture::PaintCalendar() {
  CalendarHost().PaintIfPending();
  CalendarHost().PaintIfPending();
}

QImage MainWindowFixture::CalendarImage() {
  PaintCalendar();
  return CalendarHost().Image().convertToFormat(QImage::Format_RGB32);
}
