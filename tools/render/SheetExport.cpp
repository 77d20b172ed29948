#include "tools/render/SheetExport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/CalendarDesign.h"
#include "platform/Fonts.h"
#include "platform/ImageHost.h"
#include "tools/sheet/SheetLook.h"
#include "yearcal/YearCal.h"

namespace {

// A date outside the calendar's range: the sheet picks out no day.
constexpr TDateTime kNoDay = -1.0e9;

// A PDF page counted in 96-dpi pixels, the image's own, so text measures
// the same on the page as in the window.
constexpr int kPageDpi = 96;
constexpr double kPageMarginMm = 10.0;
// Half an inch: every printer reaches that far in, on A4 and Letter alike.
constexpr double kPaperMarginMm = 12.7;
// The year above a paper sheet: digits twice the day numbers' height, and
// a line of the sheet's font under it.
constexpr int kHeadingScale = 2;
// Legend lines, in page pixels (10 pt).
constexpr int kLegendPx = 13;

bool PaperLook(const RenderOptions& options) {
  return options.look.value_or(options.kind == OutputKind::Pdf ? Look::Paper : Look::Window) == Look::Paper;
}

// The year an export shows first: the given one, or the year of the day the
// sheet picks out (the current year with no day).
std::int32_t ChosenYear(const RenderOptions& options) {
  if (options.year) return *options.year;
  std::uint16_t y, m, d;
  DecodeDate(options.todayKind == TodayKind::Date ? options.today : Now(), y, m, d);
  return y;
}

// Pins "today" for one export.
class ExportClock final {
public:
  explicit ExportClock(const RenderOptions& options) {
    if (options.todayKind == TodayKind::Date) clock_.emplace(options.today);
    else if (options.todayKind == TodayKind::None) clock_.emplace(kNoDay);
  }

private:
  std::optional<ScopedClock> clock_;
};

// A calendar set up for export, with the years the clock and options chose
// and the marks of those years (read early, or read now).
struct ExportCalendar {
  ExportCalendar(const RenderOptions& options, EarlyMarks& early)
      : years(YearsToExport(options)), clock(options), firstYear(years.first), lastYear(years.last) {
    UseContentNames(options.content);
    ApplyOptions(calendar, options);
    calendar.SetYear(years.given);
    const SheetContent& content = options.content;
    if (!content.marks.empty() || content.holidays) marks = early.Take(content, firstYear, lastYear);
    calendar.SetDayMarks(marks.DaysOf(firstYear));
  }
  // Shows `year`, with its marks. The calendar reads a value below 100 as
  // 19xx, so such a year (reached only from a negative --year) is handed
  // over as the value that it reads back as that year.
  void ShowYear(std::int32_t year) {
    calendar.SetYear(year < 100 ? year - 1900 : year);
    calendar.SetDayMarks(marks.DaysOf(year));
  }
  ExportYears years;  // chosen before the clock is pinned: with no today, the clock's own year
  ExportClock clock;
  TDRYearCal calendar;
  std::int32_t firstYear = 0, lastYear = 0;
  SheetMarks marks;
};

QFont HeadingFont(const TDRYearCal& calendar) {
  TFont font = calendar.Font();
  font.Height *= kHeadingScale;
  font.Style = fsBold;
  return ToQFont(font);
}

// The heading's height in sheet pixels: the year and a line below it.
int HeadingHeight(const TDRYearCal& calendar) { return (kHeadingScale + 1) * calendar.Font().Height; }

void DrawHeading(QPainter& painter, const TDRYearCal& calendar, const QRectF& area) {
  painter.setFont(HeadingFont(calendar));
  painter.setPen(QColor::fromRgb(ColorToRGB(calendar.MonthColor())));
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, QString::number(calendar.Year()));
}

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

QString PdfTitle(const RenderOptions& options, std::int32_t firstYear, std::int32_t lastYear) {
  // Only the window's language has a word for "calendar" here; other
  // languages get the years alone.
  QString years = QString::number(firstYear);
  if (lastYear != firstYear) years += (options.content.lang.empty() ? QString(" a ") : QString::fromUtf8("–")) +
                                      QString::number(lastYear);
  return options.content.lang.empty() ? QString::fromUtf8("Calendário de ") + years : years;
}

// Writes a year's legend from `top` down, one line per marked date or span:
// a swatch of its file's colour, the date in ISO form, its text. Holidays
// have their date in the Sunday colour instead of a swatch. Turns pages as
// needed.
void DrawLegend(QPdfWriter& pdf, QPainter& painter, const ExportCalendar& sheet, std::int32_t year, double top) {
  const std::vector<MarkedSpan> legend = sheet.marks.LegendOf(year);
  if (legend.empty()) return;
  TFont font = sheet.calendar.Font();
  font.Height = kLegendPx;
  font.Style = 0;
  const QFont qfont = ToQFont(font);
  painter.setFont(qfont);
  const QFontMetricsF metrics(qfont, &pdf);
  const double line = metrics.lineSpacing();
  const double width = pdf.width(), bottom = pdf.height();
  const double dateWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00..0000-00-00  "));
  const QColor textColor = QColor::fromRgb(ColorToRGB(sheet.calendar.Font().Color));
  const QColor holidayColor = QColor::fromRgb(ColorToRGB(sheet.calendar.SundayColor()));

  double y = top + line;  // a blank line between the sheet and its legend
  for (const MarkedSpan& span : legend) {
    if (y + line > bottom) {
      pdf.newPage();
      y = 0;
    }
    const std::optional<TColor> fill = sheet.marks.ColorOf(span.source);
    const double swatch = metrics.ascent();
    if (fill) {
      painter.fillRect(QRectF(0, y + (line - swatch) / 2, swatch, swatch), QColor::fromRgb(ColorToRGB(*fill)));
      painter.setPen(textColor);
      painter.drawRect(QRectF(0, y + (line - swatch) / 2, swatch, swatch));
    }
    const double left = 2 * swatch;
    painter.setPen(fill ? textColor : holidayColor);
    painter.drawText(QPointF(left, y + metrics.ascent()), QString::fromStdString(LegendDate(span)));
    painter.setPen(textColor);
    const QString text = metrics.elidedText(QString::fromStdString(span.text), Qt::ElideRight, width - left - dateWidth);
    painter.drawText(QPointF(left + dateWidth, y + metrics.ascent()), text);
    y += line;
  }
}

QByteArray RenderPdf(const RenderOptions& options, EarlyMarks& early) {
  ExportCalendar sheet(options, early);
  ImageHost host(sheet.calendar, 1);
  const bool paper = PaperLook(options);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPageDpi);
  pdf.setCreator("Anoteca");
  pdf.setTitle(PdfTitle(options, sheet.firstYear, sheet.lastYear));
  const QPageSize size(options.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  const double marginMm = paper ? kPaperMarginMm : kPageMarginMm;
  const QMarginsF margins(marginMm, marginMm, marginMm, marginMm);
  if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Landscape, margins, QPageLayout::Millimeter)))
    throw std::runtime_error("the PDF page could not be laid out");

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
    } else {
      pdf.newPage();
    }

    // The printable area in device units; the sheet keeps its proportions.
    const double width = pdf.width(), height = pdf.height();
    const double sheetWidth = sheet.calendar.Width(), sheetHeight = sheet.calendar.Height();
    const double heading = paper ? HeadingHeight(sheet.calendar) : 0;
    const double fit = std::min(width / sheetWidth, height / (sheetHeight + heading));
    // Paper: the heading and sheet at the top, the legend below; the window
    // look: the sheet in the middle of its page, the legend on the next.
    const double left = (width - sheetWidth * fit) / 2;
    const double top = paper ? heading * fit : (height - sheetHeight * fit) / 2;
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
    DrawLegend(pdf, painter, sheet, year, paper ? top + sheetHeight * fit : height);
  }
  painter.end();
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

void ApplyOptions(TDRYearCal& calendar, const RenderOptions& options) {
  // The window's design first: its font, colours and gaps.
  LoadCalendarDesign(calendar);
  TFont font = DesignFont(clBlack);
  font.Name = options.fontFamily;
  font.Height = options.fontPx;
  calendar.SetFont(font);
  calendar.ParentColorChanged(clBtnFace);  // the window's face, as the control follows it there
  // Then what the command line chose (the window's values by default).
  calendar.SetDisplayYear(options.displayYear);
  calendar.SetCtl3D(options.ctl3D);
  calendar.SetCurMonthMode(options.monthMode);
  calendar.SetNumColumns(options.columns);
  calendar.SetLines(options.lines);
  calendar.SetBorder(options.border);
  calendar.SetStartingDay(options.startDay);
  if (PaperLook(options)) UsePrintLook(calendar);
  ApplyContent(calendar, options.content);
}

ExportYears YearsToExport(const RenderOptions& options) {
  const std::int32_t given = ChosenYear(options);
  TDRYearCal calendar;  // takes the years as the sheet will: 26 is 1926
  calendar.SetYear(options.lastYear.value_or(given));
  const std::int32_t lastYear = calendar.Year();
  calendar.SetYear(given);
  const std::int32_t firstYear = calendar.Year();
  // Two-digit years are read as 19xx only now, so a range can still turn over.
  if (lastYear < firstYear || std::int64_t{lastYear} - firstYear >= kMaxSheets)
    throw std::runtime_error("the years " + std::to_string(firstYear) + ".." + std::to_string(lastYear) +
                             " make no range of 1 to " + std::to_string(kMaxSheets) + " sheets");
  return {firstYear, lastYear, given};
}

EarlyMarks ReadMarksEarly(const RenderOptions& options) {
  if (options.content.marks.empty()) return {};
  try {
    const ExportYears years = YearsToExport(options);
    return EarlyMarks(options.content, years.first, years.last);
  } catch (const std::runtime_error&) {
    return {};  // years that make no range: the export says so before it reads a file
  }
}

QImage RenderImage(const RenderOptions& options, EarlyMarks& early) {
  ExportCalendar sheet(options, early);
  const bool paper = PaperLook(options);
  ImageHost host(sheet.calendar, options.scale, paper ? HeadingHeight(sheet.calendar) : 0);
  QImage page = host.TakeImage();
  if (paper) DrawHeadingBand(page, sheet.calendar);
  return page;
}

QImage RenderImage(const RenderOptions& options) {
  EarlyMarks none;
  return RenderImage(options, none);
}

QByteArray RenderFile(const RenderOptions& options, EarlyMarks& early) {
  if (options.kind == OutputKind::Pdf) return RenderPdf(options, early);
  return EncodePng(RenderImage(options, early), options.scale);
}

QByteArray RenderFile(const RenderOptions& options) {
  EarlyMarks none;
  return RenderFile(options, none);
}
