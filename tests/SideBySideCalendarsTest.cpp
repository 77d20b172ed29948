// Calendars side by side in one process: two widgets, each in its own
// language and year, and a plain control on the process-wide tables, as a
// program that shows the widget and prints with the control has them. Each
// draws its own names and month lengths however their paints interleave,
// and the widgets leave the process-wide tables as the program set them.
// The test links the private library the widget is built on, so the plain
// control here and the widgets' share one copy of those tables.

#include <gtest/gtest.h>

#include <Anoteca/YearCalendar.h>
#include <QLocale>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/ControlHost.h"
#include "platform/Names.h"
#include "sheet/PortugueseNames.h"
#include "tests/support/RecordingCanvas.h"
#include "yearcal/YearCal.h"

namespace {

// Lends a control a recording canvas for one paint, then hands the control
// back to the host it had.
class RecordingPaint final : public IControlHost {
public:
  explicit RecordingPaint(TGraphicControl& control) {
    IControlHost* own = control.Host();
    control.AttachHost(this);
    control.Paint();
    control.AttachHost(own);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TextOutCall& call : canvas_.Texts()) texts.push_back(call.text);
    return texts;
  }

private:
  TCanvas& HostCanvas() override { return canvas_; }
  bool Showing() const override { return false; }
  void PaintNow() override {}
  void ScheduleRepaint() override {}
  void BoundsChanged() override {}

  RecordingCanvas canvas_;
};

// The control inside a widget, as its host holds it.
TGraphicControl& ControlOf(Anoteca::YearCalendar& widget) {
  auto* host = dynamic_cast<ControlHost*>(widget.findChild<QWidget*>());
  if (!host) throw std::logic_error("the widget holds no control host");
  return host->Control();
}

struct Language {
  QLocale locale;
  std::array<const char*, 12> months;
  const char* sunday;  // the initial over Sunday's column
};

const Language kGerman{QLocale(QLocale::German, QLocale::Germany),
                       {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                        "Oktober", "November", "Dezember"},
                       "S"};
const Language kJapanese{QLocale(QLocale::Japanese, QLocale::Japan),
                         {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
                         "日"};
const Language kPortuguese{QLocale(QLocale::Portuguese, QLocale::Portugal),
                           {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                            "Setembro", "Outubro", "Novembro", "Dezembro"},
                           "D"};

std::ptrdiff_t CountOf(const std::vector<std::string>& texts, const std::string& text) {
  return std::count(texts.begin(), texts.end(), text);
}

// The month names of `language`, each once, none of the others', and its
// Sunday initial over each of the twelve blocks.
void ExpectNamesOf(const std::vector<std::string>& texts, const Language& language, const char* who) {
  SCOPED_TRACE(who);
  for (const char* month : language.months) EXPECT_EQ(CountOf(texts, month), 1) << month;
  for (const Language* other : {&kGerman, &kJapanese, &kPortuguese}) {
    if (other == &language) continue;
    for (const char* month : other->months) EXPECT_EQ(CountOf(texts, month), 0) << month;
  }
  EXPECT_GE(CountOf(texts, language.sunday), 12);
}

// Every month but February has a 29th: 12 of them in a leap year, 11 in another.
void ExpectFebruaryOf(const std::vector<std::string>& texts, bool leap, const char* who) {
  SCOPED_TRACE(who);
  EXPECT_EQ(CountOf(texts, "29"), leap ? 12 : 11);
}

class SideBySideCalendars : public ::testing::Test {
protected:
  void SetUp() override {
    UsePortugueseNames();
    german.setNamesLocale(kGerman.locale);
    german.setYear(2024);
    japanese.setNamesLocale(kJapanese.locale);
    japanese.setYear(2025);
    plain.SetYear(2023);
    german.show();
    japanese.show();
    german.grab();
    japanese.grab();
  }
  void TearDown() override {
    WeekdayNames = weekdays_;
    MonthNames = months_;
    MonthDays = monthDays_;
  }

  const std::array<std::string, 8> weekdays_ = WeekdayNames;
  const std::array<std::string, 13> months_ = MonthNames;
  const std::array<std::uint8_t, 13> monthDays_ = MonthDays;
  Anoteca::YearCalendar german, japanese;
  TDRYearCal plain;
};

TEST_F(SideBySideCalendars, EachDrawsItsOwnNamesAndFebruaryHoweverTheirPaintsInterleave) {
  const std::array<std::string, 8> programWeekdays = WeekdayNames;
  const std::array<std::string, 13> programMonths = MonthNames;
  // The widgets have painted on the offscreen platform already; now all
  // three paint in turn, a leap year last.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const RecordingPaint plainFirst(plain);
    ExpectNamesOf(plainFirst.Texts(), kPortuguese, "plain control");
    ExpectFebruaryOf(plainFirst.Texts(), false, "plain control");

    const RecordingPaint japanesePaint(ControlOf(japanese));
    ExpectNamesOf(japanesePaint.Texts(), kJapanese, "ja_JP widget");
    ExpectFebruaryOf(japanesePaint.Texts(), false, "ja_JP widget");

    const RecordingPaint germanPaint(ControlOf(german));
    ExpectNamesOf(germanPaint.Texts(), kGerman, "de_DE widget");
    ExpectFebruaryOf(germanPaint.Texts(), true, "de_DE widget");

    // The process's tables are still the program's, February as the plain
    // control's 2023 set it.
    EXPECT_EQ(WeekdayNames, programWeekdays);
    EXPECT_EQ(MonthNames, programMonths);
    EXPECT_EQ(MonthDays[2], 28);
    const RecordingPaint plainAgain(plain);
    EXPECT_EQ(plainAgain.Texts(), plainFirst.Texts());
  }
}

TEST_F(SideBySideCalendars, ALanguageSetOnAWidgetLeavesTheProcessTablesAlone) {
  const std::array<std::string, 13> programMonths = MonthNames;
  Anoteca::YearCalendar french;
  french.setNamesLocale(QLocale(QLocale::French, QLocale::France));
  french.show();
  french.grab();
  EXPECT_EQ(MonthNames, programMonths);
  const std::vector<std::string> texts = RecordingPaint(ControlOf(french)).Texts();
  EXPECT_EQ(CountOf(texts, "Janvier"), 1);
  ExpectNamesOf(RecordingPaint(plain).Texts(), kPortuguese, "plain control");
}

}  // namespace
