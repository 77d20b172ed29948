#include "yearcal/YearCal.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/NumberText.h"
#include "yearcal/IsoWeek.h"
#include "yearcal/TakenYear.h"
#include "platform/Text.h"

std::array<std::uint8_t, 13> MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

std::uint8_t FebruaryDays(std::int64_t year) noexcept { return IsLeapYear(year) ? 29 : 28; }

}  // namespace

TDRYearCal::TDRYearCal() {
  SetWidth(100);
  SetHeight(100);
  MutableFont().Color = clBlack;
  Refresh();
}

TDRYearCal::~TDRYearCal() = default;

// ---- Properties --------------------------------------------------------

template <typename T>
void TDRYearCal::Assign(T& field, T value) {
  if (field == value) return;
  field = value;
  Refresh();
}

void TDRYearCal::SetDisplayYear(bool value) { Assign(FDisplayYear, value); }
void TDRYearCal::SetCtl3D(bool value) { Assign(FCtl3D, value); }
void TDRYearCal::SetMonthColor(TColor value) { Assign(FMonthColor, value); }
void TDRYearCal::SetCurMonthColor(TColor value) { Assign(FCurMonthColor, value); }
void TDRYearCal::SetSaturdayColor(TColor value) { Assign(FSaturdayColor, value); }
void TDRYearCal::SetSundayColor(TColor value) { Assign(FSundayColor, value); }
void TDRYearCal::SetWeekColor(TColor value) { Assign(FWeekColor, value); }
void TDRYearCal::SetCurDayColor(TColor value) { Assign(FCurDayColor, value); }
void TDRYearCal::SetLineColor(TColor value) { Assign(FLineColor, value); }
void TDRYearCal::SetLines(bool value) { Assign(FLines, value); }

void TDRYearCal::SetCurMonthMode(TMonthMode value) {
  if (value == mmBackground || value == mmForeground) Assign(FCurMonthMode, value);
}

void TDRYearCal::SetStartingDay(TStartDay value) {
  if (value == sdSunday || value == sdMonday) Assign(FStartingDay, value);
}

void TDRYearCal::SetNumColumns(std::uint8_t value) {
  // Twelve months must fill whole rows.
  if (value == 1 || value == 2 || value == 3 || value == 4 || value == 6) Assign(FNumColumns, value);
}

void TDRYearCal::SetVertDayGap(std::uint8_t value) {
  if (value <= 50) Assign(FVertDayGap, value);
}

void TDRYearCal::SetHorzDayGap(std::uint8_t value) {
  if (value >= 1) Assign(FHorzDayGap, value);
}

void TDRYearCal::SetVertMonthGap(std::uint8_t value) {
  if (value >= 2) Assign(FVertMonthGap, value);
}

void TDRYearCal::SetHorzMonthGap(std::uint8_t value) {
  if (value >= 2) Assign(FHorzMonthGap, value);
}

void TDRYearCal::SetBorder(TDRBorder value) {
  if (value == FBorder || value > boLowered) return;
  FBorder = value;
  Invalidate();
}

void TDRYearCal::SetWeekNumbers(bool value) { Assign(FWeekNumbers, value); }

void TDRYearCal::SetWeekendStyle(TFontStyles value) {
  if (value <= (fsBold | fsItalic | fsUnderline | fsStrikeOut)) Assign(FWeekendStyle, value);
}

void TDRYearCal::SetDayMarks(TDayMarks value) {
  if (value == FDayMarks) return;
  FDayMarks = std::move(value);
  Refresh();
}

void TDRYearCal::SetFirstMonth(std::uint8_t value) {
  if (value >= 1 && value <= 12) Assign(FFirstMonth, value);
}

void TDRYearCal::SetTables(const CalendarTables& value) { Assign(FTables, value); }

void TDRYearCal::SetGapScale(GapScale value) {
  if (value.Valid()) Assign(FGapScale, value);
}

Geometry TDRYearCal::LayoutFor(TCanvas& canvas, const TFont& font, GapScale scale) const {
  const TFont kept = canvas.Font;
  canvas.Font = font;
  const Geometry g = LayoutOfDigits(canvas.TextWidth("0"), canvas.TextHeight("0"), scale.Valid() ? scale : GapScale{});
  canvas.Font = kept;
  return g;
}

TDRYearCal::SheetMonth TDRYearCal::MonthAt(int place) const noexcept {
  const std::int64_t months = std::int64_t{FFirstMonth} - 1 + place - 1;  // [0, 22] for places 1..12
  return {std::int64_t{FYear} + months / 12, static_cast<int>(months % 12) + 1};
}

int TDRYearCal::PlaceOf(int month) const noexcept { return (month - FFirstMonth + 12) % 12 + 1; }

void TDRYearCal::SetYear(std::int32_t value) {
  if (value == FYear) return;
  FYear = TakenYear(value);
  Refresh();
}

// ---- Painting ----------------------------------------------------------

void TDRYearCal::Paint() {
  // Without a host there is no surface to draw on and nothing to measure with.
  if (!Canvas()) return;
  TCanvas& canvas = *Canvas();
  // The canvas font also drops the colours and styles the last paint's
  // month blocks left on it.
  canvas.Font = Font();
  DecodeDate(Today(), TodayYear, TodayMonth, TodayDay);
  DigitHeight = canvas.TextHeight("0");
  DigitWidth = canvas.TextWidth("0");

  const Geometry g = LayoutOfDigits(DigitWidth, DigitHeight, FGapScale);
  // Kept for picking and the marker, which must match this picture.
  MonthCellWidth = ToPixel(g.cellWidth);
  MonthCellHeight = ToPixel(g.cellHeight);

  // The size is the layout's, whatever a caller set: height first, then width.
  SetHeight(ToPixel(g.Height()));
  SetWidth(ToPixel(g.Width()));

  canvas.Brush.SetColor(Color());
  canvas.FillRect({0, 0, Width(), Height()});
  DrawBorder(canvas);
  DrawGrid(canvas, g);

  // Every paint sets February for the year its sheet shows February in (the
  // year after Year when the sheet starts after February); the whole signed
  // range counts.
  (*FTables.monthDays)[2] = FebruaryDays(MonthAt(PlaceOf(2)).year);

  for (int m = 1; m <= 12; ++m) DrawMonth(m, ToPixel(g.MonthLeft(m)), ToPixel(g.MonthTop(m)));
}

void TDRYearCal::DrawBorder(TCanvas& canvas) {
  TRect bounds{0, 0, Width(), Height()};
  switch (FBorder) {
    case boNone: break;
    case boSingle: Frame3D(canvas, bounds, clWindowFrame, clWindowFrame, 1); break;
    case boRaised: Frame3D(canvas, bounds, clBtnHighlight, clBtnShadow, 1); break;
    case boLowered: Frame3D(canvas, bounds, clBtnShadow, clBtnHighlight, 1); break;
  }
}

void TDRYearCal::DrawGrid(TCanvas& canvas, const Geometry& g) {
  if (!FLines) return;
  const std::int64_t rows = g.Rows();

  if (FCtl3D && FBorder != boSingle) {
    // Framed cells: neighbouring frames make a two-pixel line.
    const TColor topLeft = FBorder == boRaised ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = FBorder == boRaised ? clBtnShadow : clBtnHighlight;
    for (std::int64_t r = 1; r <= rows; ++r) {
      for (std::int64_t c = 1; c <= g.numColumns; ++c) {
        TRect cell = g.CellRect(r, c);
        if (FCurMonthMode == mmBackground) {
          if (ShowsCurrentMonth(static_cast<int>((r - 1) * g.numColumns + c))) {
            canvas.Brush.SetColor(FCurMonthColor);
            canvas.FillRect(cell);
          } else {
            canvas.Brush.SetColor(Color());
          }
        }
        Frame3D(canvas, cell, topLeft, bottomRight, 1);
      }
    }
    if (FBorder == boNone) {
      // Hide the cell edges that fall on the control's outermost ring.
      TRect bounds{0, 0, Width(), Height()};
      Frame3D(canvas, bounds, Color(), Color(), 1);
    }
    return;
  }

  // Flat lines: verticals on the column boundaries, horizontals one pixel
  // above the row boundaries, both kept off the outermost ring.
  canvas.Pen.Color = FLineColor;
  for (std::int64_t k = 1; k < g.numColumns; ++k) {
    const int x = ToPixel(g.ColumnBoundary(k));
    canvas.MoveTo(x, 1);
    canvas.LineTo(x, Height() - 1);
  }
  for (std::int64_t k = 1; k < rows; ++k) {
    const int y = ToPixel(g.RowBoundary(k) - 1);
    canvas.MoveTo(1, y);
    canvas.LineTo(Width() - 1, y);
  }
}

TColor TDRYearCal::ColumnColor(std::int64_t column) const {
  const int sunday = FStartingDay == sdSunday ? 1 : 7;
  const int saturday = FStartingDay == sdSunday ? 7 : 6;
  if (column == sunday) return FSundayColor;
  if (column == saturday) return FSaturdayColor;
  return Font().Color;  // the control's own font; the canvas font's colour keeps changing
}

bool TDRYearCal::IsWeekendColumn(std::int64_t column) const {
  return column == (FStartingDay == sdSunday ? 1 : 7) || column == (FStartingDay == sdSunday ? 7 : 6);
}

void TDRYearCal::DrawWeekNumbers(const CalendarDay& firstDay, std::int64_t left, std::int64_t top,
                                 const MonthGrid& grid) {
  TCanvas& canvas = *Canvas();
  const Geometry g = CurrentGeometry();
  using namespace std::chrono;
  // The date in the first cell of the first row, maybe in the month before.
  const sys_days firstCell = sys_days{firstDay} - days{grid.FirstColumn() - 1};
  const std::int64_t rows = grid.Rows((*FTables.monthDays)[static_cast<unsigned>(firstDay.month())]);
  // Italic sets the week column apart from the day columns, also where
  // both share one colour (black on white for print).
  const TFontStyles style = canvas.Font.Style;
  canvas.Font.Style = static_cast<TFontStyles>(style | fsItalic);
  for (std::int64_t row = 0; row < rows; ++row) {
    const int week = WeekRowNumber(firstCell + days{7 * row}, FStartingDay == sdSunday);
    // In the column left of weekday column 1, right-aligned as day numbers are.
    canvas.TextOut(ToPixel(left - g.weekColumn + g.NumberIndent(week)), ToPixel(top + g.NumberRowOffset(row)),
                   IntToStr(week));
  }
  canvas.Font.Style = style;
}

void TDRYearCal::DrawMonth(int Month, int Left, int Top) {
  TCanvas& canvas = *Canvas();
  const Geometry g = CurrentGeometry();
  const std::int64_t left = Left, top = Top;
  const SheetMonth shown = MonthAt(Month);
  const bool currentMonth = ShowsCurrentMonth(Month);

  canvas.Font.Color = FMonthColor;
  if (FCurMonthMode == mmBackground) canvas.Brush.SetColor(currentMonth ? FCurMonthColor : Color());
  else if (currentMonth) canvas.Font.Color = FCurMonthColor;

  // Every title takes the control font's style; the rest of the block is plain.
  canvas.Font.Style = Font().Style;
  const std::string& name = (*FTables.names.months)[static_cast<std::size_t>(shown.month)];
  if (FDisplayYear) {
    const std::string year = std::to_string(shown.year);
    canvas.TextOut(ToPixel(left + g.GridWidth() - canvas.TextWidth(year)), Top, year);
    canvas.TextOut(Left, Top, name);
  } else {
    // Truncating division: the odd pixel of an odd difference goes to the right.
    canvas.TextOut(ToPixel(left + (g.GridWidth() - canvas.TextWidth(name)) / 2), Top, name);
  }

  canvas.Font.Style = 0;
  canvas.Font.Color = FWeekColor;
  const int initialsTop = ToPixel(top + g.LineOffset(1));
  for (int i = 0; i < 7; ++i) {
    const std::string& weekday = (*FTables.names.weekdays)[static_cast<std::size_t>((i + FStartingDay) % 7 + 1)];
    canvas.TextOut(ToPixel(left + g.ColumnOffset(i + 1) + g.digitWidth), initialsTop, FirstCharacter(weekday));
  }

  // Throws for a year the encoder cannot take: January fails first, after
  // its title and initials.
  const CalendarDay first = FirstDayOf(shown);
  const MonthGrid grid = MonthGrid::StartingOn(first, FStartingDay);
  if (FWeekNumbers) DrawWeekNumbers(first, left, top, grid);

  // Marks are looked up by date only when there are any, and only for the
  // days the drawn year has: February's length follows the whole year, so
  // a 29th can be drawn where the 16-bit year has none.
  const std::chrono::sys_days firstDay{first};
  const int existing =
      FDayMarks.Empty() ? 0 : DaysInMonth(EncoderYear(shown.year), static_cast<std::uint16_t>(shown.month));
  const int days = (*FTables.monthDays)[static_cast<std::size_t>(shown.month)];
  for (int n = 1; n <= days; ++n) {
    const DayCell cell = grid.CellOfDay(n);
    const bool marks = n <= existing;
    const std::chrono::sys_days date = firstDay + std::chrono::days{n - 1};
    const bool holiday = marks && FDayMarks.IsHoliday(date);
    // Today's colour wins over a holiday's, which wins over the column's.
    canvas.Font.Color = currentMonth && n == TodayDay ? FCurDayColor : holiday ? FSundayColor : ColumnColor(cell.column);
    if (FWeekendStyle != 0) canvas.Font.Style = holiday || IsWeekendColumn(cell.column) ? FWeekendStyle : 0;
    const int x = ToPixel(left + g.ColumnOffset(cell.column) + g.NumberIndent(n));
    const int y = ToPixel(top + g.NumberRowOffset(cell.row));
    const std::optional<TColor> fill = marks ? FDayMarks.CellColor(date) : std::nullopt;
    if (!fill) {
      canvas.TextOut(x, y, IntToStr(n));
      continue;
    }
    // A marked day fills its whole cell, the half gaps around the number
    // included, as picking shares them out; its number is written on the fill.
    const Geometry::PickPoint shift = g.ShiftedForPicking(0, 0);
    const std::int64_t cellLeft = left + g.ColumnOffset(cell.column) - shift.x;
    const std::int64_t cellTop = top + g.NumberRowOffset(cell.row) - shift.y;
    const TBrush brush = canvas.Brush;
    canvas.Brush.SetColor(*fill);
    canvas.FillRect({ToPixel(cellLeft), ToPixel(cellTop), ToPixel(cellLeft + g.ColumnPitch()),
                     ToPixel(cellTop + g.RowPitch())});
    canvas.TextOut(x, y, IntToStr(n));
    canvas.Brush = brush;
  }
  canvas.Font.Style = 0;
  // The canvas is left in the colour of the column after the last day.
  canvas.Font.Color = ColumnColor(grid.CellOfDay(days + 1).column);
}

// ---- Picking -----------------------------------------------------------

bool TDRYearCal::DateAtPoint(int X, int Y) {
  const Geometry g = CurrentGeometry();
  // Nothing is measured before the first paint, and a font of no height
  // leaves no rows to tell apart.
  if (g.cellWidth <= 0 || g.cellHeight <= 0 || g.ColumnPitch() <= 0 || g.RowPitch() <= 0) return false;

  const Geometry::Pick pick = g.PickAt(X, Y);
  const PickedMonth& shown = PickedMonthAt(static_cast<int>(pick.month));
  const auto month = static_cast<std::uint16_t>(shown.month);

  // Bounded by the month as this control's own paint drew it: its own
  // year's February, not the table's (another calendar sharing it may have
  // painted since) nor that of the 16-bit year.
  const int monthLength = month == 2 ? FebruaryDays(shown.year) : (*FTables.monthDays)[month];
  const std::int64_t day = std::clamp<std::int64_t>(shown.grid.DayOfCell(pick.cell), 1, monthLength);
  // A day the encoder refuses (a year it cannot take, a 29 February its
  // 16-bit year lacks) goes to it all the same, for its error.
  SelectedDate = shown.encodable && day <= shown.encodedDays
                     ? shown.firstDate + static_cast<TDateTime>(day - 1)
                     : EncodeDate(EncoderYear(shown.year), month, static_cast<std::uint16_t>(day));
  return true;
}

void TDRYearCal::PickMonths() noexcept {
  pickedFor_ = {FYear, FFirstMonth, FStartingDay};
  for (int place = 1; place <= 12; ++place) {
    const SheetMonth shown = MonthAt(place);
    pickedMonths_[static_cast<std::size_t>(place - 1)] = PickedMonth::Of(shown.year, shown.month, FStartingDay);
  }
}

void TDRYearCal::DrawSelectionMarker() noexcept {
  TCanvas* canvas = Canvas();
  if (!canvas || MonthCellWidth <= 0) return;  // nothing painted yet, so nothing to mark
  try {
    const Geometry g = CurrentGeometry();
    std::uint16_t y, m, d;
    DecodeDate(SelectedDate, y, m, d);  // the date's own year, not Year
    const DayCell cell = MonthGrid::Of(y, m, FStartingDay).CellOfDay(d);

    // The left edge of the day's column, where a two-digit number starts.
    // Placed by its month alone: the sheet's place of that month.
    const int place = PlaceOf(m);
    const std::int64_t x = g.MonthLeft(place) + g.ColumnOffset(cell.column);
    const std::int64_t top = g.MonthTop(place) + g.NumberRowOffset(cell.row);
    const std::int64_t left = HasOneDigit(d) ? x + (g.digitWidth >> 1) : x - g.digitWidth / 3;
    const std::int64_t right = x + 2 * g.digitWidth + 1;
    const std::int64_t bottom = top + g.digitHeight - 1;
    const TPoint box[4] = {{ToPixel(left), ToPixel(top)},
                           {ToPixel(right), ToPixel(top)},
                           {ToPixel(right), ToPixel(bottom)},
                           {ToPixel(left), ToPixel(bottom)}};

    // XOR makes the marker its own eraser; it uses the pen and brush the
    // last paint left.
    canvas->Pen.Mode = pmXor;
    canvas->Polygon(box);
    canvas->Pen.Mode = pmCopy;
  } catch (...) {
    // A marker that cannot be drawn is simply not shown; the paint relies
    // on plain copy mode, so restore it.
    canvas->Pen.Mode = pmCopy;
  }
}

// ---- Mouse -------------------------------------------------------------

void TDRYearCal::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (PicksDates()) {
    const bool picked = DateAtPoint(X, Y);
    if (picked && Button == mbLeft) DrawSelectionMarker();
  }
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y, SelectedDate);
}

void TDRYearCal::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (PicksDates() && Button == mbLeft) DrawSelectionMarker();
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y, SelectedDate);
}

void TDRYearCal::Click() {
  if (OnClick) OnClick(this, SelectedDate);
}

void TDRYearCal::DblClick() {
  if (OnDblClick) OnDblClick(this, SelectedDate);
}
