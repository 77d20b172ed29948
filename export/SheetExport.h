#pragma once
// Draws the year calendar as the options say and encodes it as the file
// they name: a PNG at the chosen pixel density, or a PDF of landscape pages,
// a sheet a page scaled to fit with its legend under it (and on further
// pages when it is long), its text kept as text. The program's
// own light colours are used whatever the desktop theme.

#include <QByteArray>
#include <QImage>
#include <QPagedPaintDevice>
#include <QString>
#include <cstdint>

#include "export/EarlyMarks.h"
#include "export/ExportOptions.h"

class TDRYearCal;

// Sets the calendar up through SetUpSheet: the main window's design, then
// the layout, look and content the options ask for. The year is left alone:
// it depends on the clock.
void ApplyOptions(TDRYearCal& calendar, const ExportOptions& options);

// The years an export draws, first to last, as the calendar takes them (26
// is 1926). Throws std::runtime_error for years that make no range of 1 to
// kMaxSheets sheets. Needs no running application.
struct ExportYears {
  std::int32_t first = 0, last = 0;
  std::int32_t given = 0;  // the first as given, for a calendar to take (-1900 is 0, and 0 would be 1900)
};
ExportYears YearsToExport(const ExportOptions& options);

// The last year whose dates an export's sheets show: a sheet that starts
// after January reaches into the year after its last.
std::int32_t LastShownYear(const ExportOptions& options, const ExportYears& years) noexcept;

// Reads the marks files of the export the options ask for; nothing when
// there are none or the years make no range. Needs no running application.
EarlyMarks ReadMarksEarly(const ExportOptions& options);

// The sheet as an image of scale x its size, its device pixel ratio the
// scale. Throws EConvertError for a year that cannot be drawn.
QImage RenderImage(const ExportOptions& options);
QImage RenderImage(const ExportOptions& options, EarlyMarks& early);

// Draws the PDF's pages onto any paged device (a PDF writer, a printer or
// its preview): the same sheets, headings and legends, on the page size
// the options name. Throws as RenderFile does.
void DrawPages(const ExportOptions& options, EarlyMarks& early, QPagedPaintDevice& device);
// The title a PDF of the options gets ("Calendário de 2026").
QString PdfTitleOf(const ExportOptions& options);

// The bytes of the file the options name, its marks taken from `early`
// when it read them. Throws as RenderImage does, and MarksError.
QByteArray RenderFile(const ExportOptions& options);
QByteArray RenderFile(const ExportOptions& options, EarlyMarks& early);

// A window's export and print: the same file and pages drawn from the marks
// the window holds (its options name no marks files), no file read again.
QByteArray SheetFile(const ExportOptions& options, SheetMarks held);
void DrawPages(const ExportOptions& options, SheetMarks held, QPagedPaintDevice& device);
