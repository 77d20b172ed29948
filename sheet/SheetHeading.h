#pragma once
// The year above a sheet made for paper: bold digits twice the day numbers'
// height, in the month colour, centred over the sheet, and a line of the
// sheet's font under them. A sheet that starts after January is headed by
// both its years ("2026–2027").

#include <QPainter>
#include <QRectF>
#include <QString>

class TDRYearCal;

// The heading's height in sheet pixels: the year and a line below it.
int HeadingHeight(const TDRYearCal& calendar);

// The year a sheet shows, or both years of one that starts after January.
QString SheetYears(const TDRYearCal& calendar);

// Draws the heading at the top of `area` (sheet pixels, as wide as the sheet).
void DrawHeading(QPainter& painter, const TDRYearCal& calendar, const QRectF& area);
