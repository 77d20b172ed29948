// What a full year costs to paint and to pick, beside what the same picture
// costs by other means, all measured in one run so the ratios compare like
// with like:
//   Paint            the main window's calendar, current year, on the Qt
//                    canvas into the control's own image
//   PaintUncached    the same with every text shaped afresh
//   DrawTextPlain    the same texts with plain QPainter::drawText, opaque
//                    background, a colour change before each text
//   CalendarWidgets  twelve QCalendarWidgets, one per month, rendered
//   FillOnly         filling the image alone, the floor
//   DateAtPoint      one pick for every pixel of the control
// Each runs in repetitions; the ratios at the end use the medians of CPU time.

#include <benchmark/benchmark.h>

#include <QCalendarWidget>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"

namespace {

constexpr int kRepetitions = 7;

TDRYearCal& Calendar() { return *Form1->DRYearCal1; }
QtCanvas& CalendarCanvas() { return dynamic_cast<QtCanvas&>(Calendar().Host()->HostCanvas()); }

// One text as the calendar draws it.
struct DrawnText {
  int x = 0, y = 0;
  QString text;
  QColor color, background;
};

// Measures with the real canvas and keeps every text the calendar draws.
class TextCollector final : public TCanvas, public IControlHost {
public:
  explicit TextCollector(QtCanvas& measure) : measure_(measure) {}
  std::vector<DrawnText> texts;

  void TextOut(int x, int y, std::string_view text) override {
    texts.push_back({x, y, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                     QColor::fromRgb(ColorToRGB(Font.Color)), QColor::fromRgb(ColorToRGB(Brush.Color))});
  }
  int TextWidth(std::string_view text) override { return Sync().TextWidth(text); }
  int TextHeight(std::string_view text) override { return Sync().TextHeight(text); }
  void FillRect(const TRect&) override {}
  void LineTo(int x, int y) override { PenPos = {x, y}; }
  void Polygon(std::span<const TPoint>) override {}

  TCanvas& HostCanvas() override { return *this; }
  bool Showing() const override { return true; }
  void PaintNow() override {}
  void ScheduleRepaint() override {}
  void BoundsChanged() override {}

private:
  QtCanvas& Sync() {
    measure_.Font = Font;
    return measure_;
  }
  QtCanvas& measure_;
};

std::vector<DrawnText> CollectCalendarTexts() {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QtCanvas measure(&scratch);
  TextCollector collector(measure);
  IControlHost* const host = Calendar().Host();
  Calendar().AttachHost(&collector);
  Calendar().Paint();
  Calendar().AttachHost(host);
  return collector.texts;
}

void BM_Paint(benchmark::State& state) {
  for (auto _ : state) Calendar().Refresh();
  benchmark::DoNotOptimize(Form1->DRYearCal1Host->Image().constBits());
}

void BM_PaintUncached(benchmark::State& state) {
  CalendarCanvas().SetTextCache(false);
  for (auto _ : state) Calendar().Refresh();
  CalendarCanvas().SetTextCache(true);
}

void BM_DrawTextPlain(benchmark::State& state) {
  const std::vector<DrawnText> texts = CollectCalendarTexts();
  QImage image(Calendar().Width(), Calendar().Height(), QImage::Format_RGB32);
  const QFont font = ToQFont(Calendar().Font());
  const int ascent = QFontMetrics(font, &image).ascent();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    for (const DrawnText& t : texts) {
      painter.setPen(t.color);
      painter.setBackground(t.background);
      painter.drawText(t.x, t.y + ascent, t.text);
    }
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}

void BM_CalendarWidgets(benchmark::State& state) {
  const int year = QDate::currentDate().year();
  std::vector<std::unique_ptr<QCalendarWidget>> months;
  for (int m = 1; m <= 12; ++m) {
    auto widget = std::make_unique<QCalendarWidget>();
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->setCurrentPage(year, m);
    widget->resize(widget->sizeHint());
    widget->show();
    months.push_back(std::move(widget));
  }
  const QSize cell = months.front()->size();
  QImage image(cell.width() * 4, cell.height() * 3, QImage::Format_RGB32);
  for (auto _ : state) {
    for (int i = 0; i < 12; ++i)
      months[static_cast<std::size_t>(i)]->render(&image, QPoint(i % 4 * cell.width(), i / 4 * cell.height()));
  }
}

void BM_FillOnly(benchmark::State& state) {
  QImage image(Calendar().Width(), Calendar().Height(), QImage::Format_RGB32);
  QtCanvas canvas(&image);
  canvas.Brush.SetColor(Calendar().Color());
  for (auto _ : state) {
    canvas.FillRect({0, 0, image.width(), image.height()});
    canvas.Flush();
  }
}

// Picks go through the public mouse hook with the right button, so the
// selection marker stays out; a bound OnMouseDown makes the control pick.
void BM_DateAtPoint(benchmark::State& state) {
  TDRYearCal& calendar = Calendar();
  double sum = 0;
  calendar.OnMouseDown = [&sum](TObject*, TMouseButton, TShiftState, int, int, TDateTime date) { sum += date; };
  const int width = calendar.Width(), height = calendar.Height();
  for (auto _ : state) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) calendar.MouseDown(mbRight, 0, x, y);
  }
  benchmark::DoNotOptimize(sum);
  calendar.OnMouseDown = nullptr;
  state.counters["per_pick"] = benchmark::Counter(static_cast<double>(width) * height,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Keeps the median CPU time of each benchmark for the ratios.
class MedianKeeper final : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> medians;  // ns per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e9 /
                                              benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

bool Goal(const char* what, double value, double goal, bool atLeast, const char* unit) {
  const bool met = atLeast ? value >= goal : value < goal;
  std::printf("%-36s %10.2f%s  goal %s %g%s  %s\n", what, value, unit, atLeast ? ">=" : "<", goal, unit,
              met ? "met" : "MISSED");
  return met;
}

}  // namespace

BENCHMARK(BM_FillOnly)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_Paint)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_PaintUncached)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_DrawTextPlain)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_CalendarWidgets)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_DateAtPoint)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  TApplication application(argc, argv);
  application.SetTitle("Anoteca");
  application.OnException = [](const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    std::exit(1);
  };
  Application->CreateForm(Form1);
  Form1->show();  // the calendar paints at once only while it is showing
  QCoreApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& m = reporter.medians;
  if (!m.contains("BM_Paint") || !m.contains("BM_DrawTextPlain") || !m.contains("BM_CalendarWidgets") ||
      !m.contains("BM_DateAtPoint"))
    return 0;  // a filtered run: no ratios to give
  const double picks = static_cast<double>(Calendar().Width()) * Calendar().Height();
  std::printf("\nMedians of CPU time, this run:\n");
  bool met = true;
  met &= Goal("Paint vs DrawTextPlain (x faster)", m.at("BM_DrawTextPlain") / m.at("BM_Paint"), 4, true, "x");
  met &= Goal("Paint vs CalendarWidgets (x faster)", m.at("BM_CalendarWidgets") / m.at("BM_Paint"), 40, true, "x");
  met &= Goal("DateAtPoint per pick", m.at("BM_DateAtPoint") / picks, 30, false, " ns");
  if (m.contains("BM_PaintUncached"))
    std::printf("%-36s %10.2fx\n", "text cache gain (uncached / cached)", m.at("BM_PaintUncached") / m.at("BM_Paint"));
  if (m.contains("BM_FillOnly"))
    std::printf("%-36s %10.2fx\n", "Paint / FillOnly", m.at("BM_Paint") / m.at("BM_FillOnly"));
  return met ? 0 : 1;
}
