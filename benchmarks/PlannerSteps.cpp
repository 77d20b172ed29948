// The planner's calendars stepped through the years as a held key steps
// them: opens a calendar file for this year, waits for its marks, then steps
// the year STEPS times, one step every GAP ms, waits until the last year's
// marks are in and every reading stepped past has given up, and prints the
// process's peak memory. benchmarks/steps.sh compares 20 steps with 1.
//   anoteca_planner_steps FILE STEPS [GAP_MS]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "planner/OpenCalendars.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: anoteca_planner_steps FILE STEPS [GAP_MS]\n");
    return 2;
  }
  QCoreApplication application(argc, argv);
  const int steps = std::atoi(argv[2]);
  const int gap = argc > 3 ? std::atoi(argv[3]) : 30;
  const int year = QDate::currentDate().year();
  OpenCalendars calendars;
  calendars.SetYears(year, year);
  calendars.Open(QString::fromLocal8Bit(argv[1]));
  const auto waitUntil = [&](const auto& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  };
  waitUntil([&] { return !calendars.Reading(); });
  QElapsedTimer clock;
  clock.start();
  for (int step = 1; step <= steps; ++step) {
    calendars.SetYears(year + step, year + step);
    QTimer::singleShot(gap, [] {});
    waitUntil([&] { return clock.elapsed() >= std::int64_t{gap} * step; });
  }
  waitUntil([&] { return !calendars.Reading() && calendars.StoppedReadings() >= static_cast<std::size_t>(steps - 1); });
  const OpenCalendar& calendar = calendars.Calendars().front();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("steps=%d stopped=%zu marks=%lld problem=%s peak_rss_kib=%ld ms=%lld\n", steps,
              calendars.StoppedReadings(), static_cast<long long>(calendar.marks.size()),
              calendar.problem.isEmpty() ? "none" : qPrintable(calendar.problem), usage.ru_maxrss,
              static_cast<long long>(clock.elapsed()));
  std::fflush(stdout);
  std::_Exit(0);
}
