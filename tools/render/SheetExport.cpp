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
#include <limits>
#include <functional>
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
// The least share of its full size a sheet takes to keep its legend on its
// page.
constexpr double kSmallestSheet = 0.75;

// A page measured in 96-dpi pixels: a PDF written at that resolution has
// a scale of 1, a printer's page is drawn scaled to its own resolution.
double PageScale(const QPaintDevice& page) { return page.logicalDpiX() / double{kPageDpi}; }
double PageWidth(const QPaintDevice& page) { return page.width() / PageScale(page); }
double PageHeight(const QPaintDevice& page) { return page.height() / PageScale(page); }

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
    if (!content.marks.empty() || content.holidays)
      marks = early.Take(content, firstYear, LastShownYear(options, years));
    marks.Load(firstYear, calendar.FirstMonth());
    calendar.SetDayMarks(marks.Days());
  }
  // Shows `year`, with its marks. The calendar reads a value below 100 as
  // 19xx, so such a year (reached only from a negative --year) is handed
  // over as the value that it reads back as that year.
  void ShowYear(std::int32_t year) {
    calendar.SetYear(year < 100 ? year - 1900 : year);
    marks.Load(year, calendar.FirstMonth());
    calendar.SetDayMarks(marks.Days());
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

// The year a sheet shows, or both years of one that starts after January.
QString SheetYears(const TDRYearCal& calendar) {
  const QString first = QString::number(calendar.Year());
  if (calendar.FirstMonth() == 1) return first;
  return first + QString::fromUtf8("–") + QString::number(std::int64_t{calendar.Year()} + 1);
}

void DrawHeading(QPainter& painter, const TDRYearCal& calendar, const QRectF& area) {
  painter.setFont(HeadingFont(calendar));
  painter.setPen(QColor::fromRgb(ColorToRGB(calendar.MonthColor())));
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, SheetYears(calendar));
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

// How a PDF lists a year's marks and holidays: lines of 10 pt in columns
// across the page, each a swatch of its file's colour (holidays have their
// date in the Sunday colour instead), the date in ISO form and the text.
class LegendWriter final {
public:
  LegendWriter(QPagedPaintDevice& pdf, QPainter& painter, const ExportCalendar& sheet)
      : pdf_(pdf), painter_(painter), sheet_(sheet), font_(LegendFont(sheet.calendar)), metrics_(font_, &pdf) {}

  double LineHeight() const { return metrics_.lineSpacing(); }
  // Rows of one column on a page of its own.
  int PageRows() const { return std::max(1, static_cast<int>(PageHeight(pdf_) / LineHeight())); }

  // Sets the columns up for `legend`: as many across the page as its lines
  // leave room for, up to three, where one line in ten may be cut short
  // (a long name should not send the whole legend to a page of its own).
  // Returns the rows the whole legend takes.
  int Measure(const std::vector<MarkedSpan>& legend) {
    dateWidth_ = DateWidth(legend);
    std::vector<double> widths;
    widths.reserve(legend.size());
    for (const MarkedSpan& span : legend) widths.push_back(metrics_.horizontalAdvance(QString::fromStdString(span.text)));
    const auto kept = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 10);
    std::nth_element(widths.begin(), kept, widths.end(), std::greater<>());
    const double line = TextLeft() + (widths.empty() ? 0 : *kept) + metrics_.averageCharWidth();
    columns_ = std::clamp(static_cast<int>(PageWidth(pdf_) / line), 1, kMostColumns);
    return static_cast<int>((legend.size() + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_));
  }

  // Writes `legend` in columns, down each column then across: `firstRows`
  // rows from `top` on the current page, then on pages of their own.
  void Write(const std::vector<MarkedSpan>& legend, double top, int firstRows) {
    painter_.setFont(font_);
    std::size_t next = 0;
    int rows = firstRows;
    while (next < legend.size()) {
      if (rows <= 0) {
        pdf_.newPage();
        top = 0;
        rows = PageRows();
      }
      const double columnWidth = PageWidth(pdf_) / columns_;
      for (int column = 0; column < columns_ && next < legend.size(); ++column)
        for (int row = 0; row < rows && next < legend.size(); ++row)
          WriteLine(legend[next++], column * columnWidth, top + row * LineHeight(), columnWidth);
      rows = 0;
    }
  }

private:
  static constexpr int kMostColumns = 3;

  // Where a line's text starts: after the swatch, a gap and the date.
  double TextLeft() const { return 2 * metrics_.ascent() + dateWidth_; }

  static QFont LegendFont(const TDRYearCal& calendar) {
    TFont font = calendar.Font();
    font.Height = kLegendPx;
    font.Style = 0;
    return ToQFont(font);
  }

  // The date column fits the widest date of this legend, and a gap.
  double DateWidth(const std::vector<MarkedSpan>& legend) const {
    const bool spans = std::any_of(legend.begin(), legend.end(), [](const MarkedSpan& s) { return s.first != s.last; });
    return metrics_.horizontalAdvance(spans ? QStringLiteral("0000-00-00..0000-00-00  ") : QStringLiteral("0000-00-00  "));
  }

  void WriteLine(const MarkedSpan& span, double left, double y, double width) {
    const QColor textColor = QColor::fromRgb(ColorToRGB(sheet_.calendar.Font().Color));
    const std::optional<TColor> fill = sheet_.marks.ColorOf(span.source);
    const double swatch = metrics_.ascent();
    const QRectF box(left, y + (LineHeight() - swatch) / 2, swatch, swatch);
    if (fill) {
      painter_.fillRect(box, QColor::fromRgb(ColorToRGB(*fill)));
      painter_.setPen(textColor);
      painter_.drawRect(box);
    }
    const double dateLeft = left + 2 * swatch, textLeft = left + TextLeft();
    painter_.setPen(fill ? textColor : QColor::fromRgb(ColorToRGB(sheet_.calendar.SundayColor())));
    painter_.drawText(QPointF(dateLeft, y + metrics_.ascent()), QString::fromStdString(LegendDate(span)));
    painter_.setPen(textColor);
    // A column's width less a space before the next column.
    const double room = width - (textLeft - left) - metrics_.averageCharWidth();
    painter_.drawText(QPointF(textLeft, y + metrics_.ascent()),
                      metrics_.elidedText(QString::fromStdString(span.text), Qt::ElideRight, room));
  }

  QPagedPaintDevice& pdf_;
  QPainter& painter_;
  const ExportCalendar& sheet_;
  QFont font_;
  QFontMetricsF metrics_;
  double dateWidth_ = 0;
  int columns_ = 1;
};

void DrawSheetPages(const RenderOptions& options, EarlyMarks& early, QPagedPaintDevice& pdf) {
  ExportCalendar sheet(options, early);
  ImageHost host(sheet.calendar, 1);
  const bool paper = PaperLook(options);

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
      // Everything is measured in 96-dpi pixels, whatever the device's own.
      painter.scale(PageScale(pdf), PageScale(pdf));
    } else {
      pdf.newPage();
    }
    static const std::vector<MarkedSpan> kNoLegend;
    const std::vector<MarkedSpan>& legend = options.legend ? sheet.marks.Legend() : kNoLegend;
    LegendWriter writer(pdf, painter, sheet);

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
      const int rows = writer.Measure(legend);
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

void DrawPages(const RenderOptions& options, EarlyMarks& early, QPagedPaintDevice& device) {
  DrawSheetPages(options, early, device);
}

QString PdfTitleOf(const RenderOptions& options) {
  const ExportYears years = YearsToExport(options);
  return PdfTitle(options, years.first, LastShownYear(options, years));
}

namespace {

QByteArray RenderPdf(const RenderOptions& options, EarlyMarks& early) {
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
  calendar.SetFirstMonth(options.firstMonth);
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

std::int32_t LastShownYear(const RenderOptions& options, const ExportYears& years) noexcept {
  const bool reachesOn = options.firstMonth > 1 && years.last < std::numeric_limits<std::int32_t>::max();
  return reachesOn ? years.last + 1 : years.last;
}

EarlyMarks ReadMarksEarly(const RenderOptions& options) {
  if (options.content.marks.empty()) return {};
  try {
    const ExportYears years = YearsToExport(options);
    return EarlyMarks(options.content, years.first, LastShownYear(options, years));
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
