#include "export/SheetExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/ImageHost.h"
#include "sheet/LegendLines.h"
#include "sheet/LocaleNames.h"
#include "sheet/PageUnits.h"
#include "sheet/SheetHeading.h"
#include "sheet/SheetLegend.h"
#include "sheet/SheetSetUp.h"
#include "yearcal/SheetYears.h"
#include "yearcal/TakenYear.h"
#include "yearcal/YearCal.h"

namespace {

// A date outside the calendar's range: the sheet picks out no day.
constexpr TDateTime kNoDay = -1.0e9;

constexpr double kPageMarginMm = 10.0;
// Half an inch: every printer reaches that far in, on A4 and Letter alike.
constexpr double kPaperMarginMm = 12.7;
// The least share of its full size a sheet takes to keep its legend on its
// page.
constexpr double kSmallestSheet = 0.75;

bool PaperLook(const ExportOptions& options) {
  return options.look.value_or(options.kind == OutputKind::Pdf ? Look::Paper : Look::Window) == Look::Paper;
}

// The year an export shows first: the given one, or the year of the day the
// sheet picks out (the current year with no day).
std::int32_t ChosenYear(const ExportOptions& options) {
  if (options.year) return *options.year;
  std::uint16_t y, m, d;
  DecodeDate(options.todayKind == TodayKind::Date ? options.today : Now(), y, m, d);
  return y;
}

// Pins "today" for one export's calendar only: a window beside it (the
// planner's) keeps the process's clock.
void UseExportClock(TDRYearCal& calendar, const ExportOptions& options) {
  if (options.todayKind == TodayKind::Date) calendar.UseClock([today = options.today] { return today; });
  else if (options.todayKind == TodayKind::None) calendar.UseClock([] { return kNoDay; });
}

// A calendar set up for export, with the years the clock and options chose
// and the marks of those years (read early, or read now).
struct ExportCalendar {
  ExportCalendar(const ExportOptions& options, EarlyMarks& early)
      : years(YearsToExport(options)), firstYear(years.first), lastYear(years.last) {
    UseExportClock(calendar, options);
    ApplyOptions(calendar, options);
    calendar.SetYear(years.given);
    const SheetContent& content = options.content;
    if (early.Held() || !content.marks.empty() || content.holidays)
      marks = early.Take(content, firstYear, LastShownYear(options, years));
    marks.Load(firstYear, calendar.FirstMonth());
    calendar.SetDayMarks(marks.Days());
  }
  // Shows `year`, with its marks. A year below 100 (reached only from a
  // negative --year) is handed over as the value the calendar takes for it.
  void ShowYear(std::int32_t year) {
    calendar.SetYear(ValueTakenAs(year));
    marks.Load(year, calendar.FirstMonth());
    calendar.SetDayMarks(marks.Days());
  }
  ExportYears years;  // with no today, the process clock's year
  TDRYearCal calendar;
  std::int32_t firstYear = 0, lastYear = 0;
  SheetMarks marks;
};

// Takes the only reference to the image, so setting its resolution changes
// it in place: a shared one would be copied whole first.
QByteArray EncodePng(QImage image, int scale) {
  // A denser image prints at the same size: 96 dpi times the scale.
  const int dotsPerMeter = static_cast<int>(std::lround(kPageDpi * scale / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the image could not be encoded as PNG");
  return bytes;
}

QString PdfTitle(const ExportOptions& options, std::int32_t firstYear, std::int32_t lastYear) {
  // Only the window's language has a word for "calendar" here; other
  // languages get the years alone.
  QString years = QString::number(firstYear);
  if (lastYear != firstYear) years += (options.content.lang.empty() ? QString(" a ") : QString::fromUtf8("–")) +
                                      QString::number(lastYear);
  return options.content.lang.empty() ? QString::fromUtf8("Calendário de ") + years : years;
}

void DrawSheetPages(const ExportOptions& options, EarlyMarks& early, QPagedPaintDevice& pdf) {
  ExportCalendar sheet(options, early);
  ImageHost host(sheet.calendar, 1);
  const bool paper = PaperLook(options);

  const QPageSize size(options.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  const double marginMm = paper ? kPaperMarginMm : kPageMarginMm;
  const QMarginsF margins(marginMm, marginMm, marginMm, marginMm);
  if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Landscape, margins, QPageLayout::Millimeter)))
    throw std::runtime_error("the PDF page could not be laid out");

  const WeekdayWords weekdays = ShortWeekdayNames(options.content.lang);
  QPainter painter;
  for (std::int32_t year = sheet.firstYear; year <= sheet.lastYear; ++year) {
    sheet.ShowYear(year);
    host.Render();  // settles the sheet's size before the page is laid out
    // The sheet is recorded, then played onto the page by the one painter
    // the whole document has.
    QPicture picture;
    host.RenderOn(picture, QTransform());
    if (year == sheet.firstYear) {
      if (!painter.begin(&pdf)) throw std::runtime_error("the PDF could not be started");
      // Everything is measured in 96-dpi pixels, whatever the device's own.
      painter.scale(PageScale(pdf), PageScale(pdf));
    } else {
      pdf.newPage();
    }
    const std::vector<MarkedSpan> legend =
        options.legend ? LegendLines(sheet.marks.Legend(), weekdays) : std::vector<MarkedSpan>{};
    SheetLegend writer(pdf, painter, sheet.calendar, sheet.marks);

    // The printable area in device units; the sheet keeps its proportions.
    const double width = PageWidth(pdf), height = PageHeight(pdf);
    const double sheetWidth = sheet.calendar.Width(), sheetHeight = sheet.calendar.Height();
    const double heading = paper ? HeadingHeight(sheet.calendar) : 0;
    double fit = std::min(width / sheetWidth, height / (sheetHeight + heading));
    // The legend goes under the sheet, a blank line between: the sheet
    // gives up to a quarter of its size for the whole legend to fit on its
    // page; a longer one fills what is left there and goes on over pages.
    int firstRows = 0;
    if (!legend.empty()) {
      const double line = writer.LineHeight();
      const int room = static_cast<int>((height - (sheetHeight + heading) * kSmallestSheet * fit - line) / line);
      const int rows = writer.Measure(legend, room);
      const double shrunk = (height - line - rows * line) / (sheetHeight + heading);
      if (shrunk >= kSmallestSheet * fit) {
        fit = std::min(fit, shrunk);
        firstRows = rows;
      } else {
        firstRows = std::max(0, static_cast<int>((height - (sheetHeight + heading) * fit - line) / line));
      }
    }
    // Paper: the heading and sheet at the top; the window look: the sheet
    // in the middle of its page, or at the top above its legend.
    const double left = (width - sheetWidth * fit) / 2;
    const double top = paper ? heading * fit : legend.empty() ? (height - sheetHeight * fit) / 2 : 0;
    if (paper) {
      painter.save();
      painter.scale(fit, fit);
      DrawHeading(painter, sheet.calendar, QRectF(left / fit, 0, sheetWidth, heading));
      painter.restore();
    }
    painter.save();
    painter.translate(left, top);
    painter.scale(fit, fit);
    painter.drawPicture(0, 0, picture);
    painter.restore();
    if (!legend.empty()) writer.Write(legend, top + sheetHeight * fit + writer.LineHeight(), firstRows);
  }
  painter.end();
}

}  // namespace

void DrawPages(const ExportOptions& options, EarlyMarks& early, QPagedPaintDevice& device) {
  DrawSheetPages(options, early, device);
}

QString PdfTitleOf(const ExportOptions& options) {
  const ExportYears years = YearsToExport(options);
  return PdfTitle(options, years.first, LastShownYear(options, years));
}

namespace {

QByteArray RenderPdf(const ExportOptions& options, EarlyMarks& early) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPageDpi);
  pdf.setCreator("Anoteca");
  pdf.setTitle(PdfTitleOf(options));
  DrawSheetPages(options, early, pdf);
  return bytes;
}

// Draws the year above the sheet, in the band the image keeps for it; the
// sheet's own pixels below stay as they are.
void DrawHeadingBand(QImage& page, const TDRYearCal& calendar) {
  const QRectF band(0, 0, calendar.Width(), HeadingHeight(calendar));
  QPainter painter(&page);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setClipRect(band);
  DrawHeading(painter, calendar, band);
}

}  // namespace

void ApplyOptions(TDRYearCal& calendar, const ExportOptions& options) {
  calendar.ParentColorChanged(clBtnFace);  // the window's face, as the control follows it there
  SheetLayout layout;
  layout.fontFamily = options.fontFamily;
  layout.fontPx = options.fontPx;
  layout.displayYear = options.displayYear;
  layout.ctl3D = options.ctl3D;
  layout.monthMode = options.monthMode;
  layout.columns = options.columns;
  layout.lines = options.lines;
  layout.border = options.border;
  layout.startDay = options.startDay;
  layout.firstMonth = options.firstMonth;
  layout.look = PaperLook(options) ? Look::Paper : Look::Window;
  SetUpSheet(calendar, options.content, layout);
}

ExportYears YearsToExport(const ExportOptions& options) {
  const std::int32_t given = ChosenYear(options);
  const std::int32_t firstYear = TakenYear(given), lastYear = TakenYear(options.lastYear.value_or(given));
  // Two-digit years are read as 19xx only now, so a range can still turn over.
  if (lastYear < firstYear || std::int64_t{lastYear} - firstYear >= kMaxSheets)
    throw std::runtime_error("the years " + std::to_string(firstYear) + ".." + std::to_string(lastYear) +
                             " make no range of 1 to " + std::to_string(kMaxSheets) + " sheets");
  return {firstYear, lastYear, given};
}

std::int32_t LastShownYear(const ExportOptions& options, const ExportYears& years) noexcept {
  return LastYearOfSheet(years.last, options.firstMonth);
}

EarlyMarks ReadMarksEarly(const ExportOptions& options) {
  if (options.content.marks.empty()) return {};
  try {
    const ExportYears years = YearsToExport(options);
    return EarlyMarks(options.content, years.first, LastShownYear(options, years));
  } catch (const std::runtime_error&) {
    return {};  // years that make no range: the export says so before it reads a file
  }
}

QImage RenderImage(const ExportOptions& options, EarlyMarks& early) {
  ExportCalendar sheet(options, early);
  const bool paper = PaperLook(options);
  ImageHost host(sheet.calendar, options.scale, paper ? HeadingHeight(sheet.calendar) : 0);
  QImage page = host.TakeImage();
  if (paper) DrawHeadingBand(page, sheet.calendar);
  return page;
}

QImage RenderImage(const ExportOptions& options) {
  EarlyMarks none;
  return RenderImage(options, none);
}

QByteArray RenderFile(const ExportOptions& options, EarlyMarks& early) {
  if (options.kind == OutputKind::Pdf) return RenderPdf(options, early);
  return EncodePng(RenderImage(options, early), options.scale);
}

QByteArray RenderFile(const ExportOptions& options) {
  EarlyMarks none;
  return RenderFile(options, none);
}

QByteArray SheetFile(const ExportOptions& options, SheetMarks held) {
  EarlyMarks marks(std::move(held));
  return RenderFile(options, marks);
}

void DrawPages(const ExportOptions& options, SheetMarks held, QPagedPaintDevice& device) {
  EarlyMarks marks(std::move(held));
  DrawSheetPages(options, marks, device);
}
