// The widget's paint beside the control's own: the same year calendar, once
// as Anoteca::YearCalendar from the shared library and once as the control
// in its Qt host, each repainted by a property change (which paints at once
// on a showing calendar). Rounds alternate so the machine's noise falls on
// both alike; prints the medians and their ratio, and fails past 1.1x.
//
// Then the widget filling a 1920 x 1080 window, its sheet drawn in the
// font that fills it: its paint beside the natural size's, and a resize
// (the fit of a new font size, and the paint in it). Fails when either
// takes longer than a frame at 60 Hz.

#include <Anoteca/YearCalendar.h>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/ControlHost.h"
#include "yearcal/YearCal.h"

namespace {

constexpr int kRounds = 31;
constexpr int kPaintsPerRound = 40;
constexpr double kGoal = 1.1;
constexpr double kFrameGoalUs = 1e6 / 60;

// Runs step(0), step(1), step(0), ... and gives the mean time of one, in µs.
template <typename Step>
double MicrosecondsPerStep(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPaintsPerRound; ++i) step(i % 2);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kPaintsPerRound;
}

template <typename SetYear>
double MicrosecondsPerPaint(SetYear&& setYear) {
  return MicrosecondsPerStep([&](int i) { setYear(2001 + i); });
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);

  Anoteca::YearCalendar widget;
  widget.setSaturdayColor(Qt::red);  // the main window's look on both
  widget.setBorder(Anoteca::YearCalendar::RaisedBorder);
  // At the sheet's natural size, which a window on a small screen would not get unasked.
  widget.resize(widget.sizeHint());
  widget.show();

  auto control = std::make_unique<TDRYearCal>();
  TDRYearCal& cal = *control;
  QWidget window;
  auto* host = new ControlHost(&window, std::move(control));
  cal.SetSaturdayColor(clRed);
  cal.SetBorder(boRaised);
  const QColor face = widget.backgroundColor();
  cal.SetColor(static_cast<TColor>(face.red()) | static_cast<TColor>(face.green()) << 8 |
               static_cast<TColor>(face.blue()) << 16);
  window.show();
  (void)host;
  app.processEvents();

  std::vector<double> widgetTimes, controlTimes;
  for (int round = 0; round < kRounds; ++round) {
    widgetTimes.push_back(MicrosecondsPerPaint([&](int year) { widget.setYear(year); }));
    controlTimes.push_back(MicrosecondsPerPaint([&](int year) { cal.SetYear(year); }));
  }
  const double w = Median(widgetTimes), c = Median(controlTimes), ratio = w / c;
  std::printf("widget paint: median %.1f us, control paint: median %.1f us, ratio %.3fx (goal <= %.1fx): %s\n", w, c,
              ratio, kGoal, ratio <= kGoal ? "met" : "MISSED");

  Anoteca::YearCalendar large;
  large.setSaturdayColor(Qt::red);
  large.setBorder(Anoteca::YearCalendar::RaisedBorder);
  large.resize(1920, 1080);
  large.show();
  app.processEvents();
  std::vector<double> naturalTimes, largeTimes, resizeTimes;
  for (int round = 0; round < kRounds; ++round) {
    naturalTimes.push_back(MicrosecondsPerPaint([&](int year) { widget.setYear(year); }));
    largeTimes.push_back(MicrosecondsPerPaint([&](int year) { large.setYear(year); }));
    // Each size asks for a font of its own, so every step fits and paints.
    resizeTimes.push_back(MicrosecondsPerStep([&](int i) {
      large.resize(i == 0 ? QSize(1920, 1080) : QSize(1700, 950));
      app.processEvents();
    }));
  }
  const double n = Median(naturalTimes), l = Median(largeTimes), r = Median(resizeTimes);
  const bool framesMet = l <= kFrameGoalUs && r <= kFrameGoalUs;
  std::printf("widget at %dx%d: paint median %.1f us; at 1920x1080: paint median %.1f us (%.2fx), resize with its "
              "paint median %.1f us (goal <= %.0f us each): %s\n",
              widget.width(), widget.height(), n, l, l / n, r, kFrameGoalUs, framesMet ? "met" : "MISSED");
  return ratio <= kGoal && framesMet ? 0 : 1;
}
