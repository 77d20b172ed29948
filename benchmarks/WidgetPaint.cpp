// The widget's paint beside the control's own: the same year calendar, once
// as Anoteca::YearCalendar from the shared library and once as the control
// in its Qt host, each repainted by a property change (which paints at once
// on a showing calendar). Rounds alternate so the machine's noise falls on
// both alike; prints the medians and their ratio, and fails past 1.1x.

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

template <typename SetYear>
double MicrosecondsPerPaint(SetYear&& setYear) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPaintsPerRound; ++i) setYear(2001 + i % 2);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kPaintsPerRound;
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
  return ratio <= kGoal ? 0 : 1;
}
