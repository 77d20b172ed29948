#include <Anoteca/YearCalendar.h>

#include <QEvent>
#include <QFontInfo>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

#include "marks/Holidays.h"
#include "marks/MarksOnDay.h"
#include "platform/ControlHost.h"
#include "platform/ErrorReport.h"
#include "platform/QtCanvas.h"
#include "platform/QtDates.h"
#include "sheet/LocaleNames.h"
#include "sheet/PortugueseNames.h"
#include "sheet/SheetLook.h"
#include "sheet/SheetSetUp.h"
#include "widget/HostedYearCal.h"
#include "widget/QtValues.h"
#include "widget/SheetFit.h"
#include "yearcal/TakenYear.h"

namespace Anoteca {

namespace {

// The control's byte-wide properties take an int only when it fits a byte:
// 260 must not reach a setter as 4.
std::optional<std::uint8_t> Byte(int value) {
  if (value < 0 || value > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

bool IsDefaultLanguage(const QLocale& locale) {
  return locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Portugal;
}

}  // namespace

class YearCalendar::Private {
public:
  explicit Private(YearCalendar* owner) : q(owner) {
    auto control = std::make_unique<HostedYearCal>();
    cal = control.get();
    cal->onError = [this](const std::exception& error, bool repeatsFailure) { Report(error, repeatsFailure); };
    host = new ControlHost(q, std::move(control));
    host->setMouseTracking(true);
    host->installEventFilter(q);
    // The control's own defaults, as documented, with the sheet's default
    // names (the window's Portuguese ones).
    SheetLayout layout;
    layout.design = SheetDesign::Control;
    SetUpSheet(*cal, {}, layout);
    font = cal->Font();
    // Fonts are tried on the window the sheet is shown in, as its paint measures them.
    measure.SetDevice(host);
  }

  // Runs a control setter and says whether the value read back changed.
  // The paint it may run reports a failure even when the last paint failed.
  template <typename Get, typename Set, typename V>
  bool Change(Get get, Set set, V value) {
    const auto before = (cal->*get)();
    changed = true;
    (cal->*set)(value);
    const bool didChange = !((cal->*get)() == before);
    if (!didChange) changed = false;
    return didChange;
  }

  template <typename Get, typename Set>
  bool ChangeColor(Get get, Set set, const QColor& color) {
    const std::optional<TColor> value = ToTColor(color);
    return value && Change(get, set, *value);
  }

  // The sheet's background, which the widget paints around the sheet too.
  bool ChangeBackground(TColor color) {
    if (!Change(&TGraphicControl::Color, &TGraphicControl::SetColor, color)) return false;
    q->update();
    return true;
  }

  // The control is given the design font at the size the widget's space
  // asks for, so the design font is kept here.
  bool ChangeFont(const TFont& value) {
    if (value == font) return false;
    font = value;
    changed = true;
    Relayout();
    return true;
  }

  // A paint that only repeats the last one's failure (an expose) stays
  // quiet; anything else is reported once the current event is done, so a
  // receiver may change the calendar again.
  void Report(const std::exception& error, bool repeatsFailure) {
    if (repeatsFailure && !changed) return;
    changed = false;
    const QString message = QString::fromStdString(ErrorBoxText(error));
    QMetaObject::invokeMethod(
        q, [q = q, message] { Q_EMIT q->drawError(message); }, Qt::QueuedConnection);
  }

  // Into this calendar's own tables: the program's, and other calendars',
  // keep theirs.
  void UseNames() {
    const NameTables own = cal->Tables().names;
    if (IsDefaultLanguage(locale) || !UseLocaleNames(locale, own)) UsePortugueseNames(own);
  }

  // The days of the sheet of `year` as drawn: the marks clipped to its
  // twelve months, in list order so the first covering a day colours it,
  // and their holidays.
  TDayMarks DaysOf(std::int32_t year) const {
    TDayMarks days;
    const int drawn = EncoderYear(year);
    if (drawn < 1 || drawn > 9999) return days;
    // A sheet from September of 9999 runs into a year no day is made in.
    const QDate start(drawn, cal->FirstMonth(), 1);
    const QDate end = std::min(start.addMonths(12).addDays(-1), QDate(9999, 12, 31));
    for (qsizetype i = 0; i < marks.size(); ++i) {
      const DayMark& mark = marks[i];
      if (!mark.first.isValid() || !mark.last.isValid() || mark.last < mark.first) continue;
      const QDate first = std::max(mark.first, start), last = std::min(mark.last, end);
      if (last < first) continue;
      const TColor color = ToTColor(mark.color).value_or(DefaultMarkColor(static_cast<std::size_t>(i), false));
      days.Mark(std::chrono::sys_days{*ToCalendarDay(first)}, std::chrono::sys_days{*ToCalendarDay(last)}, color);
    }
    for (int y = start.year(); y <= end.year(); ++y)
      for (const MarkedSpan& holiday : HolidaysOf(y)) {
        if (start <= ToQDate(holiday.first) && ToQDate(holiday.first) <= end)
          days.MarkHoliday(std::chrono::sys_days{holiday.first});
      }
    return days;
  }

  std::vector<MarkedSpan> HolidaysOf(int year) const {
    switch (holidays) {
      case PortugalHolidays: return PublicHolidays(HolidayRegion::Portugal, year);
      case BrazilHolidays: return PublicHolidays(HolidayRegion::Brazil, year);
      case NoHolidays: break;
    }
    return {};
  }

  void UseDaysOf(std::int32_t year) {
    changed = true;
    cal->SetDayMarks(DaysOf(year));
  }

  // Binds a control event only while its signal has a receiver: a bound
  // press, click or double click makes the control pick dates.
  void BindEvents() {
    const auto connected = [this](auto signal) { return q->isSignalConnected(QMetaMethod::fromSignal(signal)); };
    cal->OnMouseDown = nullptr;
    cal->OnMouseUp = nullptr;
    cal->OnClick = nullptr;
    cal->OnDblClick = nullptr;
    if (connected(&YearCalendar::mousePressed))
      cal->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int, int, TDateTime date) {
        Q_EMIT q->mousePressed(ToQDate(date), ToQtButton(button), ToQtModifiers(shift));
      };
    if (connected(&YearCalendar::mouseReleased))
      cal->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState shift, int, int, TDateTime date) {
        Q_EMIT q->mouseReleased(ToQDate(date), ToQtButton(button), ToQtModifiers(shift));
      };
    if (connected(&YearCalendar::clicked))
      cal->OnClick = [this](TObject*, TDateTime date) { Q_EMIT q->clicked(ToQDate(date)); };
    if (connected(&YearCalendar::doubleClicked))
      cal->OnDblClick = [this](TObject*, TDateTime date) { Q_EMIT q->doubleClicked(ToQDate(date)); };
  }

  void Hover(const QDate& date) {
    if (date == hovered) return;
    hovered = date;
    Q_EMIT q->hoveredDateChanged(date);
  }

  // The sheet at `px`, with its gaps in proportion, as the control lays it out.
  QSize SheetSize(int px) const {
    const Geometry g = SheetAt(*cal, measure, font, px);
    return {ToPixel(g.Width()), ToPixel(g.Height())};
  }

  QSize NaturalSize() const {
    if (!natural) natural = SheetSize(font.Height);
    return *natural;
  }

  QSize LeastSize() const {
    if (!least) least = SheetSize(std::min(kLeastLegibleFontPx, font.Height));
    return *least;
  }

  // The font size of the largest sheet that fits the widget's minimum size
  // hint: the sheet is drawn no smaller, so a class built on the widget
  // that raises the hint (a window laid out for the natural sheet) keeps
  // its sheet at least that large.
  int LeastPx() const {
    if (!leastPx) {
      const QSize floor = q->minimumSizeHint();
      leastPx = FitSheet(*cal, measure, font, floor.width(), floor.height(), 1).font.Height;
    }
    return *leastPx;
  }

  // Chooses the sheet for the widget's size. The sheet is placed and sized
  // before its font and gaps change, so that the one paint those ask for
  // draws it where it stays.
  void Fit() {
    const SheetFit fit = FitSheet(*cal, measure, font, q->width(), q->height(), LeastPx());
    cal->SetBounds(fit.bounds.Left, fit.bounds.Top, fit.bounds.Right - fit.bounds.Left,
                   fit.bounds.Bottom - fit.bounds.Top);
    cal->SetFont(fit.font);
    cal->SetGapScale(fit.gaps);
  }

  // After a change that may alter the sheet's size: a layout asks for the
  // size hints again when they changed, and the sheet is fitted again.
  void Relayout() {
    const std::optional<QSize> before = natural, beforeLeast = least;
    natural.reset();
    least.reset();
    leastPx.reset();
    if (NaturalSize() != before || LeastSize() != beforeLeast) q->updateGeometry();
    Fit();
  }

  // Keeps the sheet centred at the size its paint gave it, should the
  // paint have measured the font otherwise than the fit did.
  void Centre() {
    const TRect at = Centred(q->width(), q->height(), cal->Width(), cal->Height());
    if (at.Left != cal->Left() || at.Top != cal->Top()) cal->SetBounds(at.Left, at.Top, cal->Width(), cal->Height());
  }

  YearCalendar* q;
  HostedYearCal* cal;  // owned by host
  ControlHost* host;   // a child of q
  // The font the sheet is designed in: the control's own, or the widget's.
  // The control draws it at the size that fills the widget.
  TFont font;
  // Measures the sheet in fonts the fit tries; a canvas apart from the
  // control's, so that the fonts tried do not crowd out the ones it draws.
  mutable QtCanvas measure;
  // The sheet at the design font's size and at the least legible one, as
  // last measured; none after a change that may alter them.
  mutable std::optional<QSize> natural, least;
  mutable std::optional<int> leastPx;  // px, the font of the least sheet drawn
  QLocale locale{QLocale::Portuguese, QLocale::Portugal};
  QList<DayMark> marks;
  // The marks as the texts of a day are found in, made when first asked
  // for (a program that never asks keeps one copy of its marks).
  mutable std::optional<std::vector<MarkedSpan>> spans;
  Holidays holidays = NoHolidays;
  bool followsPalette = true;
  bool changed = false;  // a property changed since the last reported failure
  QDate hovered;
};

YearCalendar::YearCalendar(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Every pixel is painted: the sheet, and its background around it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  d->cal->SetColor(d->cal->Color());  // the palette's colour, now held as the control's own
}

YearCalendar::~YearCalendar() {
  d->host->removeEventFilter(this);
  d->cal->onError = nullptr;
}

// The control's property, read as Qt's type.
#define ANOTECA_GET(type, name, expr) \
  type YearCalendar::name() const { return expr; }

ANOTECA_GET(int, year, d->cal->Year())
ANOTECA_GET(bool, displayYear, d->cal->DisplayYear())
ANOTECA_GET(bool, ctl3D, d->cal->Ctl3D())
ANOTECA_GET(QColor, monthColor, ToQColor(d->cal->MonthColor()))
ANOTECA_GET(QColor, curMonthColor, ToQColor(d->cal->CurMonthColor()))
ANOTECA_GET(YearCalendar::MonthMode, curMonthMode, static_cast<MonthMode>(d->cal->CurMonthMode()))
ANOTECA_GET(QColor, saturdayColor, ToQColor(d->cal->SaturdayColor()))
ANOTECA_GET(QColor, sundayColor, ToQColor(d->cal->SundayColor()))
ANOTECA_GET(QColor, weekColor, ToQColor(d->cal->WeekColor()))
ANOTECA_GET(QColor, curDayColor, ToQColor(d->cal->CurDayColor()))
ANOTECA_GET(QColor, lineColor, ToQColor(d->cal->LineColor()))
ANOTECA_GET(QColor, textColor, ToQColor(d->font.Color))
ANOTECA_GET(QColor, backgroundColor, ToQColor(d->cal->Color()))
ANOTECA_GET(int, numColumns, d->cal->NumColumns())
ANOTECA_GET(int, vertDayGap, d->cal->VertDayGap())
ANOTECA_GET(int, horzDayGap, d->cal->HorzDayGap())
ANOTECA_GET(int, vertMonthGap, d->cal->VertMonthGap())
ANOTECA_GET(int, horzMonthGap, d->cal->HorzMonthGap())
ANOTECA_GET(bool, lines, d->cal->Lines())
ANOTECA_GET(YearCalendar::Border, border, static_cast<Border>(d->cal->Border()))
ANOTECA_GET(YearCalendar::StartDay, startingDay, static_cast<StartDay>(d->cal->StartingDay()))
ANOTECA_GET(bool, weekNumbers, d->cal->WeekNumbers())
ANOTECA_GET(YearCalendar::WeekendStyle, weekendStyle, WeekendStyle(d->cal->WeekendStyle()))
ANOTECA_GET(YearCalendar::Holidays, holidays, d->holidays)
ANOTECA_GET(QLocale, namesLocale, d->locale)
ANOTECA_GET(QList<DayMark>, marks, d->marks)
#undef ANOTECA_GET

void YearCalendar::setYear(int year) {
  if (year == d->cal->Year()) return;
  // The year's holidays are in place before its one paint.
  d->UseDaysOf(TakenYear(year));
  if (d->Change(&TDRYearCal::Year, &TDRYearCal::SetYear, std::int32_t{year})) Q_EMIT yearChanged(this->year());
}

void YearCalendar::setDisplayYear(bool on) {
  if (d->Change(&TDRYearCal::DisplayYear, &TDRYearCal::SetDisplayYear, on)) Q_EMIT displayYearChanged(on);
}

void YearCalendar::setCtl3D(bool on) {
  if (d->Change(&TDRYearCal::Ctl3D, &TDRYearCal::SetCtl3D, on)) Q_EMIT ctl3DChanged(on);
}

#define ANOTECA_SET_COLOR(setter, name, control)                                          \
  void YearCalendar::setter(const QColor& color) {                                         \
    if (d->ChangeColor(&TDRYearCal::control, &TDRYearCal::Set##control, color))            \
      Q_EMIT name##Changed(name());                                                        \
  }

ANOTECA_SET_COLOR(setMonthColor, monthColor, MonthColor)
ANOTECA_SET_COLOR(setCurMonthColor, curMonthColor, CurMonthColor)
ANOTECA_SET_COLOR(setSaturdayColor, saturdayColor, SaturdayColor)
ANOTECA_SET_COLOR(setSundayColor, sundayColor, SundayColor)
ANOTECA_SET_COLOR(setWeekColor, weekColor, WeekColor)
ANOTECA_SET_COLOR(setCurDayColor, curDayColor, CurDayColor)
ANOTECA_SET_COLOR(setLineColor, lineColor, LineColor)
#undef ANOTECA_SET_COLOR

void YearCalendar::setCurMonthMode(MonthMode mode) {
  if (mode != MonthBackground && mode != MonthForeground) return;
  if (d->Change(&TDRYearCal::CurMonthMode, &TDRYearCal::SetCurMonthMode, static_cast<TMonthMode>(mode)))
    Q_EMIT curMonthModeChanged(mode);
}

void YearCalendar::setTextColor(const QColor& color) {
  const std::optional<TColor> value = ToTColor(color);
  if (!value) return;
  TFont font = d->font;
  font.Color = *value;
  if (d->ChangeFont(font)) Q_EMIT textColorChanged(textColor());
}

void YearCalendar::setBackgroundColor(const QColor& color) {
  const std::optional<TColor> value = ToTColor(color);
  if (!value) return;
  d->followsPalette = false;
  if (d->ChangeBackground(*value))
    Q_EMIT backgroundColorChanged(backgroundColor());
}

void YearCalendar::resetBackgroundColor() {
  d->followsPalette = true;
  const std::optional<TColor> window = ToTColor(palette().color(QPalette::Window));
  if (window && d->ChangeBackground(*window))
    Q_EMIT backgroundColorChanged(backgroundColor());
}

#define ANOTECA_SET_BYTE(setter, name, control)                                                       \
  void YearCalendar::setter(int value) {                                                              \
    const std::optional<std::uint8_t> byte = Byte(value);                                             \
    if (!byte || !d->Change(&TDRYearCal::control, &TDRYearCal::Set##control, *byte)) return;             \
    d->Relayout();                                                                                    \
    Q_EMIT name##Changed(value);                                                                      \
  }

ANOTECA_SET_BYTE(setNumColumns, numColumns, NumColumns)
ANOTECA_SET_BYTE(setVertDayGap, vertDayGap, VertDayGap)
ANOTECA_SET_BYTE(setHorzDayGap, horzDayGap, HorzDayGap)
ANOTECA_SET_BYTE(setVertMonthGap, vertMonthGap, VertMonthGap)
ANOTECA_SET_BYTE(setHorzMonthGap, horzMonthGap, HorzMonthGap)
#undef ANOTECA_SET_BYTE

void YearCalendar::setLines(bool on) {
  if (d->Change(&TDRYearCal::Lines, &TDRYearCal::SetLines, on)) Q_EMIT linesChanged(on);
}

void YearCalendar::setBorder(Border border) {
  if (border < NoBorder || border > LoweredBorder) return;
  if (d->Change(&TDRYearCal::Border, &TDRYearCal::SetBorder, static_cast<TDRBorder>(border)))
    Q_EMIT borderChanged(border);
}

void YearCalendar::setStartingDay(StartDay day) {
  if (day != Sunday && day != Monday) return;
  if (d->Change(&TDRYearCal::StartingDay, &TDRYearCal::SetStartingDay, static_cast<TStartDay>(day)))
    Q_EMIT startingDayChanged(day);
}

void YearCalendar::setWeekNumbers(bool on) {
  if (!d->Change(&TDRYearCal::WeekNumbers, &TDRYearCal::SetWeekNumbers, on)) return;
  d->Relayout();
  Q_EMIT weekNumbersChanged(on);
}

void YearCalendar::setWeekendStyle(WeekendStyle style) {
  const std::optional<std::uint8_t> flags = Byte(static_cast<int>(style.toInt()));
  if (flags && d->Change(&TDRYearCal::WeekendStyle, &TDRYearCal::SetWeekendStyle, *flags))
    Q_EMIT weekendStyleChanged(style);
}

void YearCalendar::setHolidays(Holidays holidays) {
  if (holidays < NoHolidays || holidays > BrazilHolidays || holidays == d->holidays) return;
  d->holidays = holidays;
  d->UseDaysOf(d->cal->Year());
  Q_EMIT holidaysChanged(holidays);
}

void YearCalendar::setNamesLocale(const QLocale& locale) {
  if (locale == d->locale) return;
  d->locale = locale;
  d->UseNames();
  d->changed = true;
  d->cal->Refresh();
  Q_EMIT namesLocaleChanged(locale);
}

void YearCalendar::setMarks(const QList<DayMark>& marks) {
  if (marks == d->marks) return;
  d->marks = marks;
  d->spans.reset();
  d->UseDaysOf(d->cal->Year());
  Q_EMIT marksChanged(marks);
}

int YearCalendar::firstMonth() const { return d->cal->FirstMonth(); }

void YearCalendar::setFirstMonth(int month) {
  if (month < 1 || month > 12 || month == d->cal->FirstMonth()) return;
  d->Change(&TDRYearCal::FirstMonth, &TDRYearCal::SetFirstMonth, static_cast<std::uint8_t>(month));
  // The marks and holidays of the new months.
  d->UseDaysOf(d->cal->Year());
  Q_EMIT firstMonthChanged(month);
}

QStringList YearCalendar::textsOn(const QDate& date) const {
  QStringList texts;
  const std::optional<CalendarDay> day = date.isValid() ? ToCalendarDay(date) : std::nullopt;
  if (!day) return texts;
  if (!d->spans) {
    d->spans.emplace();
    for (const DayMark& mark : d->marks) {
      const std::optional<CalendarDay> first = ToCalendarDay(mark.first), last = ToCalendarDay(mark.last);
      if (first && last && *first <= *last) d->spans->push_back({*first, *last, mark.text.toStdString()});
    }
  }
  const std::vector<MarkedSpan> holidays = d->HolidaysOf(date.year());
  for (const std::string& text : TextsOn({&*d->spans, &holidays}, *day)) texts.append(QString::fromStdString(text));
  return texts;
}

QDate YearCalendar::selectedDate() const { return ToQDate(d->cal->SelectedDate); }

QDate YearCalendar::dateAt(const QPoint& point) const {
  if (!d->host->geometry().contains(point)) return {};
  const QPoint local = d->host->mapFromParent(point);
  const std::optional<TDateTime> date = d->cal->DateAt(local.x(), local.y());
  return date ? ToQDate(*date) : QDate();
}

QRect YearCalendar::dayRect(const QDate& date) const {
  const HostedYearCal& cal = *d->cal;
  if (!date.isValid() || cal.MonthCellWidth <= 0 || cal.PaintFailed()) return {};
  // Only the twelve months the sheet shows have a place on it.
  const QDate start(EncoderYear(cal.Year()), cal.FirstMonth(), 1);
  if (!start.isValid() || date < start || date >= start.addMonths(12)) return {};
  const Geometry g = cal.CurrentGeometry();
  const auto month = static_cast<std::uint16_t>(date.month());
  const int place = cal.PlaceOf(date.month());
  const DayCell cell = MonthGrid::Of(static_cast<std::uint16_t>(date.year()), month, cal.StartingDay())
                           .CellOfDay(date.day());
  // Picking measures from the grid moved half a day gap left and up.
  const std::int64_t left = g.MonthLeft(place) + g.ColumnOffset(cell.column) - (g.horzDayGap >> 1);
  const std::int64_t top = g.MonthTop(place) + g.NumberRowOffset(cell.row) - (g.vertDayGap >> 1);
  return QRect(ToPixel(left), ToPixel(top), ToPixel(g.ColumnPitch()), ToPixel(g.RowPitch()))
      .translated(d->host->pos());
}

QSize YearCalendar::sizeHint() const { return d->NaturalSize(); }

QSize YearCalendar::minimumSizeHint() const { return d->LeastSize(); }

void YearCalendar::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
      if (d->followsPalette) {
        const std::optional<TColor> window = ToTColor(palette().color(QPalette::Window));
        if (window && d->ChangeBackground(*window))
          Q_EMIT backgroundColorChanged(backgroundColor());
      }
      break;
    case QEvent::FontChange: {
      // A font set on the widget is followed; without one the sheet keeps
      // the control's own, whatever the application's font.
      TFont font;
      font.Color = d->font.Color;
      if (testAttribute(Qt::WA_SetFont)) {
        const QFont& qfont = this->font();
        font.Name = qfont.family().toStdString();
        font.Height = QFontInfo(qfont).pixelSize();
        font.Style = static_cast<TFontStyles>((qfont.bold() ? fsBold : 0) | (qfont.italic() ? fsItalic : 0) |
                                              (qfont.underline() ? fsUnderline : 0) |
                                              (qfont.strikeOut() ? fsStrikeOut : 0));
      }
      d->ChangeFont(font);
      break;
    }
    default: break;
  }
  QWidget::changeEvent(event);
}

bool YearCalendar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize: d->Fit(); break;
    case QEvent::Paint: {
      // Around the sheet, its background; the sheet paints itself.
      QPainter painter(this);
      for (const QRect& margin : QRegion(rect()).subtracted(d->host->geometry()))
        painter.fillRect(margin, backgroundColor());
      break;
    }
    default: break;
  }
  return QWidget::event(event);
}

bool YearCalendar::eventFilter(QObject* watched, QEvent* event) {
  if (d && watched == d->host) {
    // A receiver of hoveredDateChanged may delete this widget and the host
    // with it; the event is then taken here, so Qt delivers it no further.
    const QPointer<YearCalendar> alive(this);
    switch (event->type()) {
      case QEvent::Resize: d->Centre(); break;
      case QEvent::MouseMove:
        d->Hover(dateAt(d->host->mapToParent(static_cast<QMouseEvent*>(event)->position().toPoint())));
        break;
      case QEvent::Leave: d->Hover(QDate()); break;
      default: break;
    }
    if (!alive) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void YearCalendar::connectNotify(const QMetaMethod& signal) {
  if (d) d->BindEvents();
  QWidget::connectNotify(signal);
}

void YearCalendar::disconnectNotify(const QMetaMethod& signal) {
  if (d) d->BindEvents();
  QWidget::disconnectNotify(signal);
}

}  // namespace Anoteca
