#pragma once
// How a page lists a sheet's marks and holidays: lines of 10 pt in columns
// across the page, each a swatch of its file's colour (holidays have their
// date in the Sunday colour instead), the date in ISO form and the text.
// Measured in page pixels (PageUnits.h).

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <vector>

#include "marks/MarkedSpan.h"

class SheetMarks;
class TDRYearCal;

class SheetLegend final {
public:
  // Writes with the calendar's font family and colours, and the colours of
  // the marks' files.
  SheetLegend(QPagedPaintDevice& page, QPainter& painter, const TDRYearCal& calendar, const SheetMarks& marks);

  double LineHeight() const { return metrics_.lineSpacing(); }
  // Rows of one column on a page of its own.
  int PageRows() const;

  // Sets the columns up for `legend`, up to three: as many as its widest
  // line leaves room for, so no text is cut; or as many as nine lines in
  // ten leave room for, cutting the longest, where that saves a page (the
  // first page has room for `firstPageRows` rows under its sheet). Returns
  // the rows the whole legend takes.
  int Measure(const std::vector<MarkedSpan>& legend, int firstPageRows);

  // Writes `legend` in columns, down each column then across: `firstRows`
  // rows from `top` on the current page, then on pages of their own.
  void Write(const std::vector<MarkedSpan>& legend, double top, int firstRows);

private:
  static constexpr int kMostColumns = 3;

  // Where a line's text starts: after the swatch, a gap and the date.
  double TextLeft() const { return 2 * metrics_.ascent() + dateWidth_; }
  // The date column fits the widest date of this legend, and a gap.
  double DateWidth(const std::vector<MarkedSpan>& legend) const;
  void WriteLine(const MarkedSpan& span, double left, double y, double width);

  QPagedPaintDevice& page_;
  QPainter& painter_;
  const TDRYearCal& calendar_;
  const SheetMarks& marks_;
  QFont font_;
  QFontMetricsF metrics_;
  double dateWidth_ = 0;
  int columns_ = 1;
};
