/*
 * Draws a sheet's year heading for print. It uses a bold font at twice the calendar font's height,
 * with year text that depends on the calendar's first month, and reserves three font heights.
 */
#include "sheet/SheetHeading.h"

#include <QFont>
#include <cstdint>

#include "platform/Fonts.h"
#include "platform/QtColors.h"
#include "yearcal/YearCal.h"

namespace {

// The heading's digits are this many times the day numbers' height.
constexpr int kHeadingScale = 2;

QFont HeadingFont(const TDRYearCal& calendar) {
  TFont font = calendar.Font();
  font.Height *= kHeadingScale;
  font.Style = fsBold;
  return ToQFont(font);
}

}  // namespace

// Two font heights for the digits plus one for the line under them, so an 11 px font gives 33.
int HeadingHeight(const TDRYearCal& calendar) { return (kHeadingScale + 1) * calendar.Font().Height; }

QString SheetYears(const TDRYearCal& calendar) {
  const QString first = QString::number(calendar.Year());
  if (calendar.FirstMonth() == 1) return first;
  // Widened to 64 bits so that the year after the largest int cannot overflow.
  return first + QString::fromUtf8("–") + QString::number(std::int64_t{calendar.Year()} + 1);
}

void DrawHeading(QPainter& painter, const TDRYearCal& calendar, const QRectF& area) {
  painter.setFont(HeadingFont(calendar));
  painter.setPen(ToQColor(calendar.MonthColor()));
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, SheetYears(calendar));
}
