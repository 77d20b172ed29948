// Reading a calendar of almost 16 MiB (the most a marks file may hold)
// written with each kind of line end, and once with none at all: a lone CR
// or no line end must cost about what LF does, as the line ends are made
// one kind in a single pass before libical sees a line. Two calendars: one
// of some 22,000 events in short folded lines, one of 16 events whose
// descriptions are lines of a megabyte each (lines longer than the pieces
// libical reads a line in cost the most when the line end is looked for
// again for every piece).
//   anoteca_line_ends_bench [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"

namespace {

constexpr int kRepetitions = 5;
const char* const kStyles[] = {"CRLF", "LF", "CR", "none"};
const char* const kCalendars[] = {"short lines", "long lines"};

std::string Event(int n, const std::string& description) {
  char head[160];
  std::snprintf(head, sizeof head,
                "BEGIN:VEVENT\r\nUID:%d@line-ends.anoteca\r\nDTSTAMP:20260101T000000Z\r\n"
                "DTSTART;VALUE=DATE:2026%02d%02d\r\nSUMMARY:Event %d\r\n",
                n, 1 + n % 12, 1 + n % 28, n);
  return head + description + "END:VEVENT\r\n";
}

// Single events across 2026 in CR LF, up to just under the size limit: each
// with a folded description of 600 bytes, or of 1 MiB on one line.
std::string Calendar(bool longLines) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//line ends//EN\r\n";
  std::string description = "DESCRIPTION:" + std::string(longLines ? (1u << 20) - 2048 : 600, 'x');
  if (longLines) {
    description += "\r\n";
  } else {
    std::string folded;
    for (std::size_t at = 0; at < description.size(); at += 74)
      folded += (at == 0 ? "" : " ") + description.substr(at, 74) + "\r\n";
    description = folded;
  }
  constexpr std::string_view kEnd = "END:VCALENDAR\r\n";
  for (int n = 0;; ++n) {
    const std::string event = Event(n, description);
    if (text.size() + event.size() + kEnd.size() > kMaxMarksFileBytes - 1024) break;
    text += event;
  }
  text += kEnd;
  return text;
}

std::string Written(const std::string& text, std::string_view style) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") != 0) {
      out += text[i];
      continue;
    }
    if (style == "LF") out += '\n';
    else if (style == "CR") out += '\r';
    else if (style == "CRLF") out += "\r\n";
    ++i;
  }
  return out;
}

// Arguments: the calendar (0 short lines, 1 long lines) and the line end.
void BM_Read(benchmark::State& state) {
  const bool longLines = state.range(0) == 1;
  const char* style = kStyles[state.range(1)];
  const std::string text = Written(Calendar(longLines), style);
  std::size_t marks = 0;
  for (auto _ : state) {
    try {
      marks = ReadMarksText(text, "big.ics", 2026, 2026, 0).size();
    } catch (const MarksError&) {
      marks = 0;  // with no line end the text holds no calendar; its cost is what counts
    }
    benchmark::DoNotOptimize(marks);
  }
  state.SetLabel(std::string(kCalendars[state.range(0)]) + ", " + style + ", " + std::to_string(text.size() >> 10) +
                 " KiB, " + std::to_string(marks) + " marks");
}

// Keeps the median CPU time of each reading for the ratios: the reading is
// one thread, and CPU time shows its cost on a machine others share.
class MedianKeeper final : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> medians;  // seconds, by "calendar/line end" arguments
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians[run.run_name.args] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_Read)
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})->Args({0, 3})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions)->ReportAggregatesOnly();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& m = reporter.medians;
  std::printf("\nMedians of CPU time against LF, this run (goal <= 1.5x):\n");
  bool met = true;
  for (int calendar = 0; calendar < 2; ++calendar) {
    const std::string lf = std::to_string(calendar) + "/1";
    if (!m.contains(lf)) continue;  // a filtered run
    std::printf("  %-12s LF    %8.1f ms\n", kCalendars[calendar], m.at(lf) * 1e3);
    for (int style : {0, 2, 3}) {
      const std::string args = std::to_string(calendar) + "/" + std::to_string(style);
      if (!m.contains(args)) continue;
      const double ratio = m.at(args) / m.at(lf);
      const bool ok = ratio <= 1.5;
      std::printf("  %-12s %-5s %8.1f ms  %.2fx LF  %s\n", kCalendars[calendar], kStyles[style], m.at(args) * 1e3,
                  ratio, ok ? "met" : "MISSED");
      met &= ok;
    }
  }
  return met ? 0 : 1;
}
