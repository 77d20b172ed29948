#pragma once
// TDRYearCal: a whole year as twelve month blocks in NumColumns columns, with
// weekday initials, weekend colours, today picked out, and dates picked with
// the mouse. It draws only through the platform's canvas, so it can be shown
// by a Qt widget, exported to a file, or checked against a recording canvas.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Dates.h"
#include "platform/GraphicControl.h"
#include "platform/Names.h"
#include "yearcal/DayMarks.h"
#include "yearcal/GapScale.h"
#include "yearcal/Geometry.h"
#include "yearcal/MonthGrid.h"
#include "yearcal/PickedMonth.h"

enum TDRBorder : std::uint8_t { boNone, boSingle, boRaised, boLowered };
enum TMonthMode : std::uint8_t { mmBackground, mmForeground };

using TMyMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                         int X, int Y, TDateTime SelectedDate)>;
using TMyNotifyEvent = std::function<void(TObject* Sender, TDateTime SelectedDate)>;

// Month lengths, index 1..12, shared by every calendar in the process. Each
// paint writes February for its own Year, so February follows the control
// painted last.
extern std::array<std::uint8_t, 13> MonthDays;

// The tables a calendar draws its names and month lengths from. A calendar
// reads the process-wide ones, and shares February with every other, unless
// it is lent tables of its own (a widget with its own language and year
// among others); the lender keeps them alive while they are pointed at.
struct CalendarTables {
  NameTables names;
  std::array<std::uint8_t, 13>* monthDays = &MonthDays;  // never null; each paint writes February
  friend bool operator==(const CalendarTables&, const CalendarTables&) = default;
};

class TDRYearCal : public TGraphicControl {
public:
  TDRYearCal();
  // Out of line, so that a class built on the control (the widget's)
  // calls the control's one copy rather than carrying its own.
  ~TDRYearCal() override;

  // Measurements of the last paint; all 0 before the first one.
  int DigitHeight = 0;      // px, "0" in the control's font
  int DigitWidth = 0;       // px
  int MonthCellHeight = 0;  // px
  int MonthCellWidth = 0;   // px
  // Today as the last paint read it.
  std::uint16_t TodayYear = 0, TodayMonth = 0, TodayDay = 0;
  // The date last picked with the mouse; 30 December 1899 until the first pick.
  TDateTime SelectedDate = 0.0;

  // Published properties. Every setter ignores an equal value and a value
  // outside its accepted set; an accepted change repaints at once (Border
  // only schedules a paint).
  bool DisplayYear() const { return FDisplayYear; }
  void SetDisplayYear(bool value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  TColor MonthColor() const { return FMonthColor; }
  void SetMonthColor(TColor value);
  TColor CurMonthColor() const { return FCurMonthColor; }
  void SetCurMonthColor(TColor value);
  TMonthMode CurMonthMode() const { return FCurMonthMode; }
  void SetCurMonthMode(TMonthMode value);
  TColor SaturdayColor() const { return FSaturdayColor; }
  void SetSaturdayColor(TColor value);
  TColor SundayColor() const { return FSundayColor; }
  void SetSundayColor(TColor value);
  TColor WeekColor() const { return FWeekColor; }
  void SetWeekColor(TColor value);
  TColor CurDayColor() const { return FCurDayColor; }
  void SetCurDayColor(TColor value);
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor value);
  std::uint8_t NumColumns() const { return FNumColumns; }
  void SetNumColumns(std::uint8_t value);  // 1, 2, 3, 4 or 6
  std::int32_t Year() const { return FYear; }
  // Stores TakenYear(value) (yearcal/TakenYear.h: below 100 means 19xx);
  // the comparison with the stored year uses the value as given.
  void SetYear(std::int32_t value);
  std::uint8_t VertDayGap() const { return FVertDayGap; }
  void SetVertDayGap(std::uint8_t value);  // 0..50
  std::uint8_t HorzDayGap() const { return FHorzDayGap; }
  void SetHorzDayGap(std::uint8_t value);  // 1..255
  std::uint8_t VertMonthGap() const { return FVertMonthGap; }
  void SetVertMonthGap(std::uint8_t value);  // 2..255
  std::uint8_t HorzMonthGap() const { return FHorzMonthGap; }
  void SetHorzMonthGap(std::uint8_t value);  // 2..255
  bool Lines() const { return FLines; }
  void SetLines(bool value);
  TDRBorder Border() const { return FBorder; }
  void SetBorder(TDRBorder value);
  TStartDay StartingDay() const { return FStartingDay; }
  void SetStartingDay(TStartDay value);
  // Each week row's ISO week number, in WeekColor, in a column left of the
  // weekday columns; the month cells grow by that column.
  bool WeekNumbers() const { return FWeekNumbers; }
  void SetWeekNumbers(bool value);
  // Styles added to the numbers of Sundays, Saturdays and holidays.
  TFontStyles WeekendStyle() const { return FWeekendStyle; }
  void SetWeekendStyle(TFontStyles value);  // fsBold, fsItalic, fsUnderline and fsStrikeOut, or none
  // Marked days (their cells filled) and holidays (numbered as Sundays).
  const TDayMarks& DayMarks() const { return FDayMarks; }
  void SetDayMarks(TDayMarks value);
  // The month the sheet starts with, 1..12: from September a sheet runs to
  // August of the year after Year, as a school year does.
  std::uint8_t FirstMonth() const { return FFirstMonth; }
  void SetFirstMonth(std::uint8_t value);  // 1..12
  // The name and month-length tables; the process-wide ones by default.
  const CalendarTables& Tables() const { return FTables; }
  void SetTables(const CalendarTables& value);
  // The ratio the gaps are drawn at, for a sheet drawn in a font larger or
  // smaller than its gaps were set for; the gap properties keep their
  // values. 1/1 by default; a ratio with a part below 1 is ignored.
  GapScale DrawnGapScale() const { return FGapScale; }
  void SetGapScale(GapScale value);

  // The layout a paint in `font` with the gaps at `scale` would draw,
  // measured on `canvas` as Paint measures, so that a host can try fonts
  // for a space before painting; the canvas font is left as it was.
  Geometry LayoutFor(TCanvas& canvas, const TFont& font, GapScale scale) const;

  // A month of the sheet as a calendar month. Places count 1..12 from the
  // top-left block; the year is wide, as Year + 1 may pass the int range.
  struct SheetMonth {
    std::int64_t year = 0;
    int month = 1;  // [1, 12]
    friend bool operator==(const SheetMonth&, const SheetMonth&) = default;
  };
  SheetMonth MonthAt(int place) const noexcept;  // place [1, 12]
  int PlaceOf(int month) const noexcept;         // month [1, 12] -> place [1, 12]

  // Events; a handler is called only when assigned.
  TMyMouseEvent OnMouseDown;
  TMyMouseEvent OnMouseUp;
  TMyNotifyEvent OnClick;
  TMyNotifyEvent OnDblClick;

  // The layout of the last paint (and the current gaps and columns).
  Geometry CurrentGeometry() const noexcept {
    Geometry g = LayoutOfDigits(DigitWidth, DigitHeight, FGapScale);
    g.cellWidth = MonthCellWidth;
    g.cellHeight = MonthCellHeight;
    return g;
  }

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Click() override;
  void DblClick() override;

protected:
  // Draws the block at sheet place `Month` (1..12), which holds MonthAt(Month).
  void DrawMonth(int Month, int Left, int Top);
  // Picks the date drawn at (X, Y) into SelectedDate. Returns false, picking
  // nothing, before the first paint has measured the font. Throws
  // EConvertError when Year cannot be drawn.
  bool DateAtPoint(int X, int Y);
  // Toggles the XOR box around SelectedDate's day number; never throws.
  void DrawSelectionMarker() noexcept;

private:
  template <typename T>
  void Assign(T& field, T value);
  // The layout for digits of this size, with the gaps at `scale`; each gap
  // is held at the least value its setter takes.
  Geometry LayoutOfDigits(std::int64_t digitWidth, std::int64_t digitHeight, GapScale scale) const noexcept {
    return Geometry::Measure(digitWidth, digitHeight, scale.Of(FHorzDayGap, 1), scale.Of(FVertDayGap, 0),
                             scale.Of(FHorzMonthGap, 2), scale.Of(FVertMonthGap, 2), FNumColumns, FWeekNumbers);
  }
  bool PicksDates() const { return OnMouseDown || OnClick || OnDblClick; }
  void DrawBorder(TCanvas& canvas);
  void DrawGrid(TCanvas& canvas, const Geometry& g);
  TColor ColumnColor(std::int64_t column) const;  // column 1..7
  bool IsWeekendColumn(std::int64_t column) const;  // column 1..7
  // The ISO week of each number row of a block, in its own column.
  void DrawWeekNumbers(const CalendarDay& firstDay, std::int64_t left, std::int64_t top, const MonthGrid& grid);
  // The first day of a sheet month as the control draws it: in the 16-bit
  // year of the month (EncoderYear), the one year every day of a paint and
  // a pick is placed, numbered and marked in. The whole year counts only
  // where the control says so: the title, February's length and the
  // current month. Throws EConvertError when the encoder cannot take the
  // 16-bit year.
  static CalendarDay FirstDayOf(const SheetMonth& month) {
    return EncodeDay(EncoderYear(month.year), static_cast<std::uint16_t>(month.month), 1);
  }
  bool ShowsCurrentMonth(int place) const {
    const SheetMonth month = MonthAt(place);
    return TodayMonth == month.month && TodayYear == month.year;
  }

  TStartDay FStartingDay = sdSunday;
  TColor FMonthColor = clNavy, FWeekColor = clMaroon, FSundayColor = clRed, FSaturdayColor = clBlack;
  TColor FLineColor = clBlack, FCurDayColor = clBlue, FCurMonthColor = clBlue;
  TMonthMode FCurMonthMode = mmForeground;
  TDRBorder FBorder = boLowered;
  bool FCtl3D = true;
  bool FLines = true;
  std::int32_t FYear = 1998;
  std::uint8_t FVertDayGap = 0, FHorzDayGap = 8, FNumColumns = 4;
  bool FDisplayYear = false;
  std::uint8_t FVertMonthGap = 8, FHorzMonthGap = 10;
  bool FWeekNumbers = false;
  TFontStyles FWeekendStyle = 0;
  TDayMarks FDayMarks;
  std::uint8_t FFirstMonth = 1;
  CalendarTables FTables;
  GapScale FGapScale;

  // The sheet's months as picking sees them, for the year, first month and
  // starting day they were worked out for; worked out again when one changed.
  struct PickedFor {
    std::int32_t year = 0;
    std::uint8_t firstMonth = 0;  // 0 until the months are first worked out
    TStartDay startingDay = sdSunday;
    friend bool operator==(const PickedFor&, const PickedFor&) = default;
  };
  const PickedMonth& PickedMonthAt(int place) noexcept {  // place [1, 12]
    if (!(pickedFor_ == PickedFor{FYear, FFirstMonth, FStartingDay})) PickMonths();
    return pickedMonths_[static_cast<std::size_t>(place - 1)];
  }
  void PickMonths() noexcept;
  PickedFor pickedFor_;
  std::array<PickedMonth, 12> pickedMonths_;
};
