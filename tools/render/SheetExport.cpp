#include "tools/render/SheetExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/CalendarDesign.h"
#include "app/PortugueseNames.h"
#include "platform/ImageHost.h"
#include "yearcal/YearCal.h"

namespace {

// A date outside the calendar's range: the sheet picks out no day.
constexpr TDateTime kNoDay = -1.0e9;

// A PDF page counted in 96-dpi pixels, the image's own, so text measures
// the same on the page as in the window.
constexpr int kPageDpi = 96;
constexpr double kPageMarginMm = 10.0;

// Pins "today" for one export and chooses the year: the given one, or the
// year of the day the sheet picks out (the current year with no day).
class ExportClock final {
public:
  explicit ExportClock(const RenderOptions& options) {
    std::uint16_t y, m, d;
    DecodeDate(Now(), y, m, d);
    year_ = y;
    if (options.todayKind == TodayKind::Date) {
      clock_.emplace(options.today);
      year_ = static_cast<std::int32_t>(DecodeYear(options.today));
    } else if (options.todayKind == TodayKind::None) {
      clock_.emplace(kNoDay);
    }
    if (options.year) year_ = *options.year;
  }
  std::int32_t Year() const { return year_; }

private:
  static std::uint16_t DecodeYear(TDateTime date) {
    std::uint16_t y, m, d;
    DecodeDate(date, y, m, d);
    return y;
  }
  std::optional<ScopedClock> clock_;
  std::int32_t year_ = 0;
};

// A calendar set up for export, with the year the clock chose.
struct ExportCalendar {
  explicit ExportCalendar(const RenderOptions& options) : clock(options) {
    UsePortugueseNames();
    ApplyOptions(calendar, options);
    calendar.SetYear(clock.Year());
  }
  ExportClock clock;
  TDRYearCal calendar;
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

QByteArray RenderPdf(const RenderOptions& options) {
  ExportCalendar sheet(options);
  ImageHost host(sheet.calendar, 1);
  host.Render();  // settles the sheet's size before the page is laid out

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPageDpi);
  pdf.setCreator("Anoteca");
  pdf.setTitle(QString::fromUtf8("Calendário de ") + QString::number(sheet.calendar.Year()));
  const QPageSize size(options.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  const QMarginsF margins(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm);
  if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Landscape, margins, QPageLayout::Millimeter)))
    throw std::runtime_error("the PDF page could not be laid out");

  // The printable area in device units; the sheet keeps its proportions.
  const double width = pdf.width(), height = pdf.height();
  const double sheetWidth = sheet.calendar.Width(), sheetHeight = sheet.calendar.Height();
  const double fit = std::min(width / sheetWidth, height / sheetHeight);
  QTransform transform;
  transform.translate((width - sheetWidth * fit) / 2, (height - sheetHeight * fit) / 2);
  transform.scale(fit, fit);
  host.RenderOn(pdf, transform);
  return bytes;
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
}

QImage RenderImage(const RenderOptions& options) {
  ExportCalendar sheet(options);
  ImageHost host(sheet.calendar, options.scale);
  return host.Render();
}

QByteArray RenderFile(const RenderOptions& options) {
  if (options.kind == OutputKind::Pdf) return RenderPdf(options);
  return EncodePng(RenderImage(options), options.scale);
}
