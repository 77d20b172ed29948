/*
 * Lays legend lines out on paged output in a 13 px font. Measure sets the date width and column
 * count and returns rows per column, so it must come before Write. Write fills the columns top to
 * bottom, starting a new page when rows run out, and WriteLine draws each line's swatch, date and
 * elided text.
 */
#include "sheet/SheetLegend.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/Fonts.h"
#include "platform/QtColors.h"
#include "sheet/PageUnits.h"
#include "sheet/SheetMarks.h"
#include "yearcal/YearCal.h"

namespace {

// Legend lines, in page pixels (10 pt).
constexpr int kLegendPx = 13;

QFont LegendFont(const TDRYearCal& calendar) {
  TFont font = calendar.Font();
  font.Height = kLegendPx;
  font.Style = 0;
  return ToQFont(font);
}

}  // namespace

SheetLegend::SheetLegend(QPagedPaintDevice& page, QPainter& painter, const TDRYearCal& calendar,
                         const SheetMarks& marks)
    : page_(page), painter_(painter), calendar_(calendar), marks_(marks), font_(LegendFont(calendar)),
      metrics_(font_, &page) {}

// At least one row, even on a page shorter than a line.
int SheetLegend::PageRows() const { return std::max(1, static_cast<int>(PageHeight(page_) / LineHeight())); }

int SheetLegend::Measure(const std::vector<MarkedSpan>& legend, int firstPageRows) {
  dateWidth_ = DateWidth(legend);
  std::vector<double> widths;
  widths.reserve(legend.size());
  for (const MarkedSpan& span : legend) widths.push_back(metrics_.horizontalAdvance(QString::fromStdString(span.text)));
  std::sort(widths.begin(), widths.end(), std::greater<>());
  // How many columns of this text width, plus one average character, fit across the page, clamped
  // to 1..kMostColumns.
  const auto columnsFor = [&](double text) {
    return std::clamp(static_cast<int>(PageWidth(page_) / (TextLeft() + text + metrics_.averageCharWidth())), 1,
                      kMostColumns);
  };
  const auto rowsOf = [&](int columns) {
    return static_cast<int>((legend.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
  };
  // The first page holds firstPageRows rows and the rest fill whole pages. For example, 100 rows
  // with 20 on the first page and 50 per page give 1 + 2 = 3 pages.
  const auto pagesOf = [&](int columns) {
    const int rest = std::max(0, rowsOf(columns) - std::max(0, firstPageRows));
    return 1 + (rest + PageRows() - 1) / PageRows();
  };
  const int whole = columnsFor(widths.empty() ? 0 : widths.front());
  // The width a tenth of the way down from the widest. With 30 lines that is widths[3], so the
  // three widest lines are elided if this saves pages.
  const int cut = columnsFor(widths.empty() ? 0 : widths[widths.size() / 10]);
  // Narrower columns are taken only when they need fewer pages, so on a tie even the widest text
  // fits whole.
  columns_ = pagesOf(cut) < pagesOf(whole) ? cut : whole;
  return rowsOf(columns_);
}

void SheetLegend::Write(const std::vector<MarkedSpan>& legend, double top, int firstRows) {
  painter_.setFont(font_);
  std::size_t next = 0;
  int rows = firstRows;
  while (next < legend.size()) {
    // The first pass uses the rows left under the sheet, and later passes start a fresh page with
    // a full page of rows.
    if (rows <= 0) {
      page_.newPage();
      top = 0;
      rows = PageRows();
    }
    const double columnWidth = PageWidth(page_) / columns_;
    for (int column = 0; column < columns_ && next < legend.size(); ++column)
      for (int row = 0; row < rows && next < legend.size(); ++row)
        WriteLine(legend[next++], column * columnWidth, top + row * LineHeight(), columnWidth);
    // Each pass fills every column of one page, so the next pass must begin a new page.
    rows = 0;
  }
}

double SheetLegend::DateWidth(const std::vector<MarkedSpan>& legend) const {
  const bool spans = std::any_of(legend.begin(), legend.end(), [](const MarkedSpan& s) { return s.first != s.last; });
  // The date column is sized by a template of zeros, which is wider when any line spans more than
  // one day.
  return metrics_.horizontalAdvance(spans ? QStringLiteral("0000-00-00..0000-00-00  ") : QStringLiteral("0000-00-00  "));
}

void SheetLegend::WriteLine(const MarkedSpan& span, double left, double y, double width) {
  const QColor textColor = ToQColor(calendar_.Font().Color);
  const std::optional<TColor> fill = marks_.ColorOf(span.source);
  const double swatch = metrics_.ascent();
  const QRectF box(left, y + (LineHeight() - swatch) / 2, swatch, swatch);
  if (fill) {
    painter_.fillRect(box, ToQColor(*fill));
    painter_.setPen(textColor);
    painter_.drawRect(box);
  }
  const double dateLeft = left + 2 * swatch, textLeft = left + TextLeft();
  // A line with no fill colour gets no swatch, and its date is drawn in the Sunday colour.
  painter_.setPen(fill ? textColor : ToQColor(calendar_.SundayColor()));
  painter_.drawText(QPointF(dateLeft, y + metrics_.ascent()), QString::fromStdString(LegendDate(span)));
  painter_.setPen(textColor);
  // A column's width less a space before the next column.
  const double room = width - (textLeft - left) - metrics_.averageCharWidth();
  painter_.drawText(QPointF(textLeft, y + metrics_.ascent()),
                    metrics_.elidedText(QString::fromStdString(span.text), Qt::ElideRight, room));
}
