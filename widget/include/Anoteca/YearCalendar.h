#pragma once
/// @file YearCalendar.h
/// Anoteca::YearCalendar, a whole year on one sheet as a Qt widget.

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include <Anoteca/DayMark.h>
#include <Anoteca/anoteca_yearcal_export.h>

/// Anoteca's public classes.
namespace Anoteca {

/// A whole year as twelve month blocks: month names, weekday initials and
/// day numbers, weekends in their colours, today picked out, marked days
/// filled, and days picked with the mouse.
///
/// Every property starts at the calendar control's own default and follows
/// its setter rules: a value equal to the current one changes nothing, and a
/// value outside the accepted set is ignored without a message.
///
/// The sheet fills the widget. sizeHint() is the sheet at the widget's font
/// (the control's own 11-pixel font until a font is set) with the gaps as
/// set; given more or less room, the sheet is drawn in the largest font
/// size, in whole pixels, whose sheet fits the widget, its gaps grown or
/// shrunk in proportion to the font, and is centred, the rest of the widget
/// in the background colour. The text is drawn at that size, never a
/// scaled picture, so it stays sharp at any size and device pixel ratio.
/// The size policy is Expanding in both directions. minimumSizeHint() is
/// the sheet at 8 pixels, the smallest font whose digits stay legible (or
/// at the widget's font, if that is smaller still). The sheet is never
/// drawn smaller than the one that fits minimumSizeHint(), so a class that
/// raises the hint keeps its sheet that large; in less room the sheet
/// overflows, at the top-left corner along a side that is too short. The
/// gap properties keep the values set whatever the size the sheet is drawn
/// at. Picking, dateAt() and dayRect() follow the sheet as drawn.
///
/// The four mouse events are reported only while something is connected to
/// their signals: with none of mousePressed(), clicked() or doubleClicked()
/// connected the calendar picks nothing and draws no selection box, as the
/// control does with no handler bound.
///
/// A year the calendar cannot draw (beyond 9999 as the 16-bit date rule
/// reads it) draws the frame and January's name, as the control does, and
/// emits drawError() with the message; the widget never opens a box.
class ANOTECA_YEARCAL_EXPORT YearCalendar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int year READ year WRITE setYear NOTIFY yearChanged)
  Q_PROPERTY(bool displayYear READ displayYear WRITE setDisplayYear NOTIFY displayYearChanged)
  Q_PROPERTY(bool ctl3D READ ctl3D WRITE setCtl3D NOTIFY ctl3DChanged)
  Q_PROPERTY(QColor monthColor READ monthColor WRITE setMonthColor NOTIFY monthColorChanged)
  Q_PROPERTY(QColor curMonthColor READ curMonthColor WRITE setCurMonthColor NOTIFY curMonthColorChanged)
  Q_PROPERTY(MonthMode curMonthMode READ curMonthMode WRITE setCurMonthMode NOTIFY curMonthModeChanged)
  Q_PROPERTY(QColor saturdayColor READ saturdayColor WRITE setSaturdayColor NOTIFY saturdayColorChanged)
  Q_PROPERTY(QColor sundayColor READ sundayColor WRITE setSundayColor NOTIFY sundayColorChanged)
  Q_PROPERTY(QColor weekColor READ weekColor WRITE setWeekColor NOTIFY weekColorChanged)
  Q_PROPERTY(QColor curDayColor READ curDayColor WRITE setCurDayColor NOTIFY curDayColorChanged)
  Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor RESET resetBackgroundColor
                 NOTIFY backgroundColorChanged)
  Q_PROPERTY(int numColumns READ numColumns WRITE setNumColumns NOTIFY numColumnsChanged)
  Q_PROPERTY(int vertDayGap READ vertDayGap WRITE setVertDayGap NOTIFY vertDayGapChanged)
  Q_PROPERTY(int horzDayGap READ horzDayGap WRITE setHorzDayGap NOTIFY horzDayGapChanged)
  Q_PROPERTY(int vertMonthGap READ vertMonthGap WRITE setVertMonthGap NOTIFY vertMonthGapChanged)
  Q_PROPERTY(int horzMonthGap READ horzMonthGap WRITE setHorzMonthGap NOTIFY horzMonthGapChanged)
  Q_PROPERTY(bool lines READ lines WRITE setLines NOTIFY linesChanged)
  Q_PROPERTY(Border border READ border WRITE setBorder NOTIFY borderChanged)
  Q_PROPERTY(StartDay startingDay READ startingDay WRITE setStartingDay NOTIFY startingDayChanged)
  Q_PROPERTY(bool weekNumbers READ weekNumbers WRITE setWeekNumbers NOTIFY weekNumbersChanged)
  Q_PROPERTY(WeekendStyle weekendStyle READ weekendStyle WRITE setWeekendStyle NOTIFY weekendStyleChanged)
  Q_PROPERTY(Holidays holidays READ holidays WRITE setHolidays NOTIFY holidaysChanged)
  Q_PROPERTY(QLocale namesLocale READ namesLocale WRITE setNamesLocale NOTIFY namesLocaleChanged)
  Q_PROPERTY(QList<Anoteca::DayMark> marks READ marks WRITE setMarks NOTIFY marksChanged DESIGNABLE false)
  Q_PROPERTY(int firstMonth READ firstMonth WRITE setFirstMonth NOTIFY firstMonthChanged)
  Q_PROPERTY(QDate selectedDate READ selectedDate)

public:
  // The enumerations have a fixed underlying type, so a value written
  // through the meta-object that names none of them (a form's 9) is read
  // safely and refused by its setter.

  /// The frame around the sheet.
  enum Border : unsigned int {
    NoBorder,       ///< No frame.
    SingleBorder,   ///< One line in the line colour.
    RaisedBorder,   ///< A 3-D frame standing out.
    LoweredBorder,  ///< A 3-D frame sunk in (the default).
  };
  Q_ENUM(Border)

  /// The weekday of each month block's first column.
  enum StartDay : unsigned int {
    Sunday,  ///< Weeks from Sunday (the default).
    Monday,  ///< Weeks from Monday.
  };
  Q_ENUM(StartDay)

  /// How today's month is picked out.
  enum MonthMode : unsigned int {
    MonthBackground,  ///< Its title on a field of curMonthColor.
    MonthForeground,  ///< Its title written in curMonthColor (the default).
  };
  Q_ENUM(MonthMode)

  /// Styles added to the numbers of Sundays, Saturdays and holidays.
  enum WeekendStyleFlag {
    Plain = 0x0,      ///< No style added (the default).
    Bold = 0x1,       ///< Bold.
    Italic = 0x2,     ///< Italic.
    Underline = 0x4,  ///< Underlined.
    StrikeOut = 0x8,  ///< Struck out.
  };
  /// A set of WeekendStyleFlag values.
  Q_DECLARE_FLAGS(WeekendStyle, WeekendStyleFlag)
  Q_FLAG(WeekendStyle)

  /// Whose public holidays are drawn in the Sunday colour.
  enum Holidays : unsigned int {
    NoHolidays,        ///< None (the default).
    PortugalHolidays,  ///< Portugal's national holidays.
    BrazilHolidays,    ///< Brazil's national holidays.
  };
  Q_ENUM(Holidays)

  /// A calendar with the control's defaults: 1998, four columns, Portuguese names.
  explicit YearCalendar(QWidget* parent = nullptr);
  ~YearCalendar() override;

  /// The year shown. Default 1998.
  int year() const;
  /// Shows @p year; a value below 100 (negative ones too) is taken as 1900
  /// plus the value. The years 1 to 9999 can be drawn; any other value is
  /// stored, and its paint emits drawError().
  void setYear(int year);

  /// Whether each month's title carries the year. Default false.
  bool displayYear() const;
  /// Sets displayYear.
  void setDisplayYear(bool on);
  /// Whether the flat lines between the months are drawn in 3-D. Default true.
  bool ctl3D() const;
  /// Sets ctl3D.
  void setCtl3D(bool on);

  /// The month names' colour. Default navy.
  QColor monthColor() const;
  /// Sets monthColor. Like every colour property it takes opaque valid colours only.
  void setMonthColor(const QColor& color);
  /// Today's month's colour. Default blue.
  QColor curMonthColor() const;
  /// Sets curMonthColor.
  void setCurMonthColor(const QColor& color);
  /// How today's month is picked out. Default MonthForeground.
  MonthMode curMonthMode() const;
  /// Sets curMonthMode.
  void setCurMonthMode(MonthMode mode);
  /// Saturdays' colour. Default black.
  QColor saturdayColor() const;
  /// Sets saturdayColor.
  void setSaturdayColor(const QColor& color);
  /// Sundays' and holidays' colour. Default red.
  QColor sundayColor() const;
  /// Sets sundayColor.
  void setSundayColor(const QColor& color);
  /// The weekday initials' and week numbers' colour. Default maroon.
  QColor weekColor() const;
  /// Sets weekColor.
  void setWeekColor(const QColor& color);
  /// Today's number's colour. Default blue.
  QColor curDayColor() const;
  /// Sets curDayColor.
  void setCurDayColor(const QColor& color);
  /// The flat lines' colour. Default black.
  QColor lineColor() const;
  /// Sets lineColor.
  void setLineColor(const QColor& color);
  /// The other day numbers' colour (the control's font colour). Default black.
  QColor textColor() const;
  /// Sets textColor.
  void setTextColor(const QColor& color);
  /// The sheet's background: the palette's window colour, followed as the
  /// palette changes, until a colour is set.
  QColor backgroundColor() const;
  /// Sets the background and stops following the palette.
  void setBackgroundColor(const QColor& color);
  /// Follows the palette's window colour again.
  void resetBackgroundColor();

  /// Month blocks side by side: 1, 2, 3, 4 (the default) or 6.
  int numColumns() const;
  /// Sets numColumns; other values are ignored.
  void setNumColumns(int columns);
  /// Pixels between two lines of numbers, 0 (the default) to 50.
  int vertDayGap() const;
  /// Sets vertDayGap; other values are ignored.
  void setVertDayGap(int gap);
  /// Pixels between two weekday columns, 1 to 255; default 8.
  int horzDayGap() const;
  /// Sets horzDayGap; other values are ignored.
  void setHorzDayGap(int gap);
  /// Pixels between two rows of months, 2 to 255; default 8.
  int vertMonthGap() const;
  /// Sets vertMonthGap; other values are ignored.
  void setVertMonthGap(int gap);
  /// Pixels between two columns of months, 2 to 255; default 10.
  int horzMonthGap() const;
  /// Sets horzMonthGap; other values are ignored.
  void setHorzMonthGap(int gap);
  /// Whether lines are drawn between the months. Default true.
  bool lines() const;
  /// Sets lines.
  void setLines(bool on);
  /// The frame. Default LoweredBorder; a change is drawn at the next paint.
  Border border() const;
  /// Sets border.
  void setBorder(Border border);
  /// The first weekday column. Default Sunday.
  StartDay startingDay() const;
  /// Sets startingDay.
  void setStartingDay(StartDay day);

  /// Whether each week row shows its ISO 8601 week number. Default false.
  bool weekNumbers() const;
  /// Sets weekNumbers.
  void setWeekNumbers(bool on);
  /// Styles of the weekend and holiday numbers. Default Plain.
  WeekendStyle weekendStyle() const;
  /// Sets weekendStyle; a value with flags beyond the four is ignored.
  void setWeekendStyle(WeekendStyle style);
  /// Whose public holidays are drawn. Default NoHolidays.
  Holidays holidays() const;
  /// Sets holidays.
  void setHolidays(Holidays holidays);
  /// The language of the month names and weekday initials. Default
  /// Portuguese of Portugal, which draws the names Anoteca's own window
  /// shows; other locales draw their stand-alone names, month names
  /// capitalised. The C locale (no language) draws the default names too.
  QLocale namesLocale() const;
  /// Sets namesLocale.
  void setNamesLocale(const QLocale& locale);
  /// The marked spans, as given.
  QList<DayMark> marks() const;
  /// Marks days: see DayMark for the rules.
  void setMarks(const QList<DayMark>& marks);
  /// The month the sheet starts with, 1 (January, the default) to 12: from
  /// 9 the sheet runs from September of year() to August of the year after.
  int firstMonth() const;
  /// Sets firstMonth; other values are ignored.
  void setFirstMonth(int month);
  /// The texts of the marks covering @p date, in list order, then the
  /// holiday's name, if any: for a tooltip, as plain text (see DayMark::text).
  QStringList textsOn(const QDate& date) const;

  /// The day last picked with the mouse; 30 December 1899 before the first pick.
  QDate selectedDate() const;
  /// The day a press at @p point would pick; invalid outside the sheet (the
  /// margins around it included), before the first paint and while the
  /// year cannot be drawn.
  QDate dateAt(const QPoint& point) const;
  /// The area in which @p date is picked, around its number; invalid for a
  /// date outside the year shown or before the first paint.
  QRect dayRect(const QDate& date) const;

  /// The sheet's natural size: at the widget's font, with the gaps as set.
  QSize sizeHint() const override;
  /// The sheet at the smallest legible font (8 pixels), or at the widget's
  /// font if that is smaller, with the gaps in proportion.
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  /// A mouse button went down over the calendar; @p date is the day picked.
  void mousePressed(const QDate& date, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  /// A mouse button came up; @p date is the day picked by the press.
  void mouseReleased(const QDate& date, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  /// The left button was pressed and released over the calendar.
  void clicked(const QDate& date);
  /// The left button was double-clicked.
  void doubleClicked(const QDate& date);
  /// The pointer moved onto another day, or off the calendar (an invalid date).
  void hoveredDateChanged(const QDate& date);  ///< hoveredDate took a new value.
  /// A paint or a pick failed; @p message says why ("Invalid argument to date encode.").
  void drawError(const QString& message);

  /// @name Change notifications
  /// One per property, emitted after an accepted change with the new value.
  ///@{
  void yearChanged(int year);  ///< year took a new value.
  void displayYearChanged(bool on);  ///< displayYear took a new value.
  void ctl3DChanged(bool on);  ///< ctl3D took a new value.
  void monthColorChanged(const QColor& color);  ///< monthColor took a new value.
  void curMonthColorChanged(const QColor& color);  ///< curMonthColor took a new value.
  void curMonthModeChanged(Anoteca::YearCalendar::MonthMode mode);  ///< curMonthMode took a new value.
  void saturdayColorChanged(const QColor& color);  ///< saturdayColor took a new value.
  void sundayColorChanged(const QColor& color);  ///< sundayColor took a new value.
  void weekColorChanged(const QColor& color);  ///< weekColor took a new value.
  void curDayColorChanged(const QColor& color);  ///< curDayColor took a new value.
  void lineColorChanged(const QColor& color);  ///< lineColor took a new value.
  void textColorChanged(const QColor& color);  ///< textColor took a new value.
  void backgroundColorChanged(const QColor& color);  ///< backgroundColor took a new value.
  void numColumnsChanged(int columns);  ///< numColumns took a new value.
  void vertDayGapChanged(int gap);  ///< vertDayGap took a new value.
  void horzDayGapChanged(int gap);  ///< horzDayGap took a new value.
  void vertMonthGapChanged(int gap);  ///< vertMonthGap took a new value.
  void horzMonthGapChanged(int gap);  ///< horzMonthGap took a new value.
  void linesChanged(bool on);  ///< lines took a new value.
  void borderChanged(Anoteca::YearCalendar::Border border);  ///< border took a new value.
  void startingDayChanged(Anoteca::YearCalendar::StartDay day);  ///< startingDay took a new value.
  void weekNumbersChanged(bool on);  ///< weekNumbers took a new value.
  void weekendStyleChanged(Anoteca::YearCalendar::WeekendStyle style);  ///< weekendStyle took a new value.
  void holidaysChanged(Anoteca::YearCalendar::Holidays holidays);  ///< holidays took a new value.
  void namesLocaleChanged(const QLocale& locale);  ///< namesLocale took a new value.
  void marksChanged(const QList<Anoteca::DayMark>& marks);  ///< marks took a new value.
  void firstMonthChanged(int month);  ///< firstMonth took a new value.
  ///@}

protected:
  /// Follows the palette and the font.
  void changeEvent(QEvent* event) override;
  /// Fits the sheet to a new size and paints the background around it.
  bool event(QEvent* event) override;
  /// Follows the sheet's place and the pointer over it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Notes a connection to an event signal, which makes the calendar pick dates.
  void connectNotify(const QMetaMethod& signal) override;
  /// Notes a disconnection from an event signal.
  void disconnectNotify(const QMetaMethod& signal) override;

private:
  class Private;
  std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(YearCalendar::WeekendStyle)

}  // namespace Anoteca
