// The calendar control as a component: what the constructor leaves, which
// values each setter accepts, when a change repaints at once and when it only
// schedules, the Year rule, parent-colour following and the weekday columns.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

namespace {

TEST(YearCalModel, ConstructorSetsTheDesignedValues) {
  // Reads each default through its getter on a const calendar. The four mouse handlers start empty
  // and SelectedDate starts at 0.0.
  const TDRYearCal cal;
  EXPECT_EQ(cal.NumColumns(), 4);
  EXPECT_EQ(cal.VertDayGap(), 0);
  EXPECT_EQ(cal.HorzDayGap(), 8);
  EXPECT_EQ(cal.HorzMonthGap(), 10);
  EXPECT_EQ(cal.VertMonthGap(), 8);
  EXPECT_EQ(cal.Width(), 100);
  EXPECT_EQ(cal.Height(), 100);
  EXPECT_EQ(cal.Year(), 1998);
  EXPECT_TRUE(cal.Lines());
  EXPECT_TRUE(cal.Ctl3D());
  EXPECT_EQ(cal.Border(), boLowered);
  EXPECT_FALSE(cal.DisplayYear());
  EXPECT_EQ(cal.StartingDay(), sdSunday);
  EXPECT_EQ(cal.CurMonthMode(), mmForeground);
  EXPECT_EQ(cal.Font().Color, clBlack);
  EXPECT_EQ(cal.MonthColor(), clNavy);
  EXPECT_EQ(cal.WeekColor(), clMaroon);
  EXPECT_EQ(cal.SundayColor(), clRed);
  EXPECT_EQ(cal.SaturdayColor(), clBlack);
  EXPECT_EQ(cal.LineColor(), clBlack);
  EXPECT_EQ(cal.CurDayColor(), clBlue);
  EXPECT_EQ(cal.CurMonthColor(), clBlue);
  // Colour is the base's until a parent lends its own.
  EXPECT_EQ(cal.Color(), clWindow);
  EXPECT_TRUE(cal.ParentColor());
  EXPECT_TRUE(cal.Visible());
  EXPECT_TRUE(cal.Enabled());
  EXPECT_FALSE(cal.OnMouseDown || cal.OnMouseUp || cal.OnClick || cal.OnDblClick);
  EXPECT_EQ(cal.SelectedDate, 0.0);
}

TEST(YearCalModel, ConstructorPaintsNothingWithoutAHost) {
  // The constructor ends with a repaint; with nowhere to draw it must leave
  // the measurements of a paint untouched, and attaching a host later does
  // not replay it.
  TDRYearCal cal;
  // These measurements are filled only by a paint, so zeros here show that the constructor's
  // repaint drew nothing.
  EXPECT_EQ(cal.DigitWidth, 0);
  EXPECT_EQ(cal.DigitHeight, 0);
  EXPECT_EQ(cal.MonthCellWidth, 0);
  EXPECT_EQ(cal.MonthCellHeight, 0);
  EXPECT_EQ(cal.TodayYear, 0);
  TestHost host(cal);
  EXPECT_EQ(host.paints, 0);
  EXPECT_TRUE(host.canvas.calls.empty());
}

// ---- Accepted values of the byte-wide properties --------------------------

struct ByteProperty {
  const char* name;
  // set and get are bound to the calendar's member functions. accepts tells, for a value from 0 to
  // 255, whether the setter must keep it.
  std::function<void(TDRYearCal&, std::uint8_t)> set;
  std::function<std::uint8_t(const TDRYearCal&)> get;
  std::function<bool(int)> accepts;
};

const std::vector<ByteProperty>& ByteProperties() {
  // Built once and shared by the tests below. NumColumns accepts only 1, 2, 3, 4 and 6; VertDayGap
  // at most 50; HorzDayGap at least 1; both month gaps at least 2.
  static const std::vector<ByteProperty> properties = {
      {"NumColumns", &TDRYearCal::SetNumColumns, &TDRYearCal::NumColumns,
       [](int v) { return v == 1 || v == 2 || v == 3 || v == 4 || v == 6; }},
      {"VertDayGap", &TDRYearCal::SetVertDayGap, &TDRYearCal::VertDayGap, [](int v) { return v <= 50; }},
      {"HorzDayGap", &TDRYearCal::SetHorzDayGap, &TDRYearCal::HorzDayGap, [](int v) { return v >= 1; }},
      {"VertMonthGap", &TDRYearCal::SetVertMonthGap, &TDRYearCal::VertMonthGap, [](int v) { return v >= 2; }},
      {"HorzMonthGap", &TDRYearCal::SetHorzMonthGap, &TDRYearCal::HorzMonthGap, [](int v) { return v >= 2; }},
  };
  return properties;
}

TEST(YearCalModel, ByteSettersKeepOnlyTheirAcceptedValues) {
  for (const ByteProperty& p : ByteProperties()) {
    for (int v = 0; v <= 255; ++v) {
      TDRYearCal cal;
      const std::uint8_t initial = p.get(cal);
      // The host is attached after the initial value is read and is not showing, so an accepted
      // change can only schedule.
      TestHost host(cal, /*showing=*/false);
      p.set(cal, static_cast<std::uint8_t>(v));
      // A change happens only when the value is accepted and differs from the initial one.
      // NumColumns = 3 schedules once; 4 equals the initial value and 5 is rejected, so both leave
      // the schedule count at 0.
      const bool changes = p.accepts(v) && v != initial;
      EXPECT_EQ(p.get(cal), p.accepts(v) ? v : initial) << p.name << " = " << v;
      // An ignored value is silent: nothing is even scheduled.
      EXPECT_EQ(host.scheduled, changes ? 1 : 0) << p.name << " = " << v;
    }
  }
}

TEST(YearCalModel, TheNamedEdgeValuesOfTheGapsAndColumns) {
  struct Case {
    const char* property;
    int value;
    bool accepted;
  };
  const Case cases[] = {
      {"NumColumns", 0, false},   {"NumColumns", 5, false},   {"NumColumns", 7, false},
      {"NumColumns", 1, true},    {"NumColumns", 6, true},    {"VertDayGap", 51, false},
      {"VertDayGap", 50, true},   {"HorzDayGap", 0, false},   {"VertMonthGap", 1, false},
      {"VertMonthGap", 2, true},  {"HorzMonthGap", 0, false},
  };
  for (const Case& c : cases) {
    for (const ByteProperty& p : ByteProperties()) {
      if (std::string(p.name) != c.property) continue;
      // No host is attached here; only the stored value is checked for each hand-named edge.
      TDRYearCal cal;
      const std::uint8_t initial = p.get(cal);
      p.set(cal, static_cast<std::uint8_t>(c.value));
      EXPECT_EQ(p.get(cal), c.accepted ? c.value : initial) << c.property << " = " << c.value;
    }
  }
}

TEST(YearCalModel, WeekendStyleKeepsOnlySetsOfTheFourStyles) {
  for (int v = 0; v <= 255; ++v) {
    TDRYearCal cal;
    // Starting from fsItalic, a rejected value shows up as fsItalic remaining. Every value up to
    // the union of the four styles is kept, and any larger one is refused.
    cal.SetWeekendStyle(fsItalic);
    cal.SetWeekendStyle(static_cast<TFontStyles>(v));
    EXPECT_EQ(cal.WeekendStyle(), v <= (fsBold | fsItalic | fsUnderline | fsStrikeOut) ? v : fsItalic) << v;
  }
}

// ---- When a setter repaints -------------------------------------------------

enum class Repaint { Now, Scheduled };

struct OwnProperty {
  const char* name;
  // repaint is the timing a change must have: inside the setter, or only scheduled.
  std::function<void(TDRYearCal&)> setInitial;  // assigns the value the constructor stored
  std::function<void(TDRYearCal&)> setOther;    // assigns an accepted different value
  Repaint repaint;
};

const std::vector<OwnProperty>& OwnProperties() {
  // Every property repaints inside its setter except Border, which only schedules.
  static const std::vector<OwnProperty> properties = {
      {"DisplayYear", [](TDRYearCal& c) { c.SetDisplayYear(false); }, [](TDRYearCal& c) { c.SetDisplayYear(true); },
       Repaint::Now},
      {"Ctl3D", [](TDRYearCal& c) { c.SetCtl3D(true); }, [](TDRYearCal& c) { c.SetCtl3D(false); }, Repaint::Now},
      {"MonthColor", [](TDRYearCal& c) { c.SetMonthColor(clNavy); }, [](TDRYearCal& c) { c.SetMonthColor(clRed); },
       Repaint::Now},
      {"CurMonthColor", [](TDRYearCal& c) { c.SetCurMonthColor(clBlue); },
       [](TDRYearCal& c) { c.SetCurMonthColor(clRed); }, Repaint::Now},
      {"CurMonthMode", [](TDRYearCal& c) { c.SetCurMonthMode(mmForeground); },
       [](TDRYearCal& c) { c.SetCurMonthMode(mmBackground); }, Repaint::Now},
      {"SaturdayColor", [](TDRYearCal& c) { c.SetSaturdayColor(clBlack); },
       [](TDRYearCal& c) { c.SetSaturdayColor(clRed); }, Repaint::Now},
      {"SundayColor", [](TDRYearCal& c) { c.SetSundayColor(clRed); }, [](TDRYearCal& c) { c.SetSundayColor(clBlue); },
       Repaint::Now},
      {"WeekColor", [](TDRYearCal& c) { c.SetWeekColor(clMaroon); }, [](TDRYearCal& c) { c.SetWeekColor(clBlack); },
       Repaint::Now},
      {"CurDayColor", [](TDRYearCal& c) { c.SetCurDayColor(clBlue); }, [](TDRYearCal& c) { c.SetCurDayColor(clRed); },
       Repaint::Now},
      {"LineColor", [](TDRYearCal& c) { c.SetLineColor(clBlack); }, [](TDRYearCal& c) { c.SetLineColor(clGray); },
       Repaint::Now},
      {"NumColumns", [](TDRYearCal& c) { c.SetNumColumns(4); }, [](TDRYearCal& c) { c.SetNumColumns(3); },
       Repaint::Now},
      {"Year", [](TDRYearCal& c) { c.SetYear(1998); }, [](TDRYearCal& c) { c.SetYear(2001); }, Repaint::Now},
      {"VertDayGap", [](TDRYearCal& c) { c.SetVertDayGap(0); }, [](TDRYearCal& c) { c.SetVertDayGap(3); },
       Repaint::Now},
      {"HorzDayGap", [](TDRYearCal& c) { c.SetHorzDayGap(8); }, [](TDRYearCal& c) { c.SetHorzDayGap(9); },
       Repaint::Now},
      {"VertMonthGap", [](TDRYearCal& c) { c.SetVertMonthGap(8); }, [](TDRYearCal& c) { c.SetVertMonthGap(9); },
       Repaint::Now},
      {"HorzMonthGap", [](TDRYearCal& c) { c.SetHorzMonthGap(10); }, [](TDRYearCal& c) { c.SetHorzMonthGap(11); },
       Repaint::Now},
      {"Lines", [](TDRYearCal& c) { c.SetLines(true); }, [](TDRYearCal& c) { c.SetLines(false); }, Repaint::Now},
      {"Border", [](TDRYearCal& c) { c.SetBorder(boLowered); }, [](TDRYearCal& c) { c.SetBorder(boRaised); },
       Repaint::Scheduled},
      {"StartingDay", [](TDRYearCal& c) { c.SetStartingDay(sdSunday); },
       [](TDRYearCal& c) { c.SetStartingDay(sdMonday); }, Repaint::Now},
      {"WeekNumbers", [](TDRYearCal& c) { c.SetWeekNumbers(false); }, [](TDRYearCal& c) { c.SetWeekNumbers(true); },
       Repaint::Now},
      {"WeekendStyle", [](TDRYearCal& c) { c.SetWeekendStyle(0); }, [](TDRYearCal& c) { c.SetWeekendStyle(fsBold); },
       Repaint::Now},
      {"DayMarks", [](TDRYearCal& c) { c.SetDayMarks({}); },
       [](TDRYearCal& c) {
         TDayMarks marks;
         // One holiday dated in 1998, the constructor's year, so these marks differ from the empty
         // set.
         marks.MarkHoliday(std::chrono::sys_days{std::chrono::year{1998} / 4 / 25});
         c.SetDayMarks(marks);
       },
       Repaint::Now},
  };
  return properties;
}

// A calendar that has been painted once and settled, so that every count
// afterwards is the setter's own doing.
class ShowingCalendar : public ::testing::Test {
protected:
  ShowingCalendar() {
    // Paints once and runs what is pending, then zeroes the counters. Counts taken afterwards are
    // the setter's alone.
    host.PaintNow();
    host.RunPending();
    ResetCounts();
  }
  void ResetCounts() {
    host.paints = host.scheduled = host.boundsChanges = 0;
    // The pending flag is cleared as well, so a later pending check sees only new schedules.
    host.pending = false;
    host.canvas.Clear();
  }
  TDRYearCal cal;
  TestHost host{cal};
};

TEST_F(ShowingCalendar, AnEqualValueRepaintsNothing) {
  for (const OwnProperty& p : OwnProperties()) {
    // Each property is set back to its constructor value in turn. Nothing may paint or schedule,
    // whatever order the table runs in.
    p.setInitial(cal);
    EXPECT_EQ(host.paints, 0) << p.name;
    EXPECT_EQ(host.scheduled, 0) << p.name;
  }
}

TEST(YearCalModel, AChangeRepaintsAtOnceButBorderOnlySchedules) {
  for (const OwnProperty& p : OwnProperties()) {
    TDRYearCal fresh;
    // A fresh calendar and a showing host for each property, so one property's repaint cannot mask
    // another's.
    TestHost freshHost(fresh);
    p.setOther(fresh);
    if (p.repaint == Repaint::Now) {
      EXPECT_EQ(freshHost.paints, 1) << p.name << " did not paint inside the setter";
    } else {
      EXPECT_EQ(freshHost.paints, 0) << p.name << " painted inside the setter";
      EXPECT_TRUE(freshHost.pending) << p.name;
    }
  }
}

TEST(YearCalModel, AChangeOnlySchedulesWhileNotShowing) {
  for (const OwnProperty& p : OwnProperties()) {
    TDRYearCal hidden;
    // The two ways of being off screen: a host that is not showing, where a change must schedule;
    // and an invisible control on a showing host, where it must not paint.
    TestHost offScreen(hidden, /*showing=*/false);
    p.setOther(hidden);
    EXPECT_EQ(offScreen.paints, 0) << p.name;
    EXPECT_TRUE(offScreen.pending) << p.name;

    TDRYearCal invisible;
    invisible.SetVisible(false);
    TestHost onScreen(invisible);
    p.setOther(invisible);
    EXPECT_EQ(onScreen.paints, 0) << p.name << " painted an invisible control";
  }
}

TEST_F(ShowingCalendar, AFailingRepaintReachesTheSetterAndTheYearIsKept) {
  // 10000 cannot be encoded: the paint inside the setter throws through it.
  try {
    // The year is stored before the paint inside the setter throws. After the counters are reset,
    // the next SetYear paints once, so the failure left the calendar usable.
    cal.SetYear(10000);
    ADD_FAILURE() << "no error from painting year 10000";
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid argument to date encode");
  }
  EXPECT_EQ(cal.Year(), 10000);
  ResetCounts();
  cal.SetYear(2025);
  EXPECT_EQ(host.paints, 1);
  EXPECT_EQ(cal.Year(), 2025);
}

// ---- The Year rule ------------------------------------------------------

TEST(YearCalModel, YearBelowOneHundredMeansTheNineteenHundreds) {
  struct Case {
    std::int32_t stored, assigned, expected;
    bool repaints;
  };
  const Case cases[] = {
      {1998, 99, 1999, true},    {1998, 0, 1900, true},     {1998, -5, 1895, true},
      {1998, 100, 100, true},    {1998, 2001, 2001, true},  {2001, 2001, 2001, false},
      {1998, 1998, 1998, false},
      // The comparison uses the assigned value: 5 differs from 1905, so the
      // same year is stored again and painted again.
      {1905, 5, 1905, true},
  };
  for (const Case& c : cases) {
    TDRYearCal cal;
    // The stored year is set before the host is attached, so only the assigned value's paint is
    // counted.
    cal.SetYear(c.stored);
    ASSERT_EQ(cal.Year(), c.stored);
    TestHost host(cal);
    // Below 100, 1900 is added: 99 gives 1999, 0 gives 1900, -5 gives 1895, while 100 stays 100. A
    // repaint is skipped only when the assigned value equals the stored year.
    cal.SetYear(c.assigned);
    EXPECT_EQ(cal.Year(), c.expected) << c.stored << " <- " << c.assigned;
    EXPECT_EQ(host.paints, c.repaints ? 1 : 0) << c.stored << " <- " << c.assigned;
  }
}

TEST(YearCalModel, YearTakesTheWhole32BitRange) {
  TDRYearCal cal;
  cal.SetYear(std::numeric_limits<std::int32_t>::min());
  // Adding 1900 to the int32 minimum stays in range. The maximum is kept as it is, and 99 still
  // maps to 1999 afterwards.
  EXPECT_EQ(cal.Year(), std::numeric_limits<std::int32_t>::min() + 1900);
  cal.SetYear(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(cal.Year(), std::numeric_limits<std::int32_t>::max());
  cal.SetYear(99);
  EXPECT_EQ(cal.Year(), 1999);
}

// ---- Inherited state ------------------------------------------------------

TEST(YearCalModel, ColorFollowsTheParentUntilAssigned) {
  TDRYearCal cal;
  // While ParentColor is true, each parent colour is adopted. SetColor turns ParentColor off, and
  // later parent changes are then ignored.
  cal.ParentColorChanged(clBtnFace);
  EXPECT_EQ(cal.Color(), clBtnFace);
  cal.ParentColorChanged(clSilver);
  EXPECT_EQ(cal.Color(), clSilver);
  EXPECT_TRUE(cal.ParentColor());

  cal.SetColor(clWhite);
  EXPECT_FALSE(cal.ParentColor());
  cal.ParentColorChanged(clBtnFace);
  EXPECT_EQ(cal.Color(), clWhite);
}

TEST(YearCalModel, ShowHintIsPublishedAndFollowsTheParentUntilAssigned) {
  TDRYearCal cal;
  // ShowHint follows the parent the same way until SetShowHint is called, after which
  // ParentShowHintChanged has no effect.
  EXPECT_FALSE(cal.ShowHint());  // as a form's, which the control follows
  EXPECT_TRUE(cal.ParentShowHint());
  cal.ParentShowHintChanged(true);
  EXPECT_TRUE(cal.ShowHint());

  cal.SetShowHint(false);
  EXPECT_FALSE(cal.ParentShowHint());
  cal.ParentShowHintChanged(true);
  EXPECT_FALSE(cal.ShowHint());
}

TEST(YearCalModel, ParentColourChangeRepaintsOnlyAtTheNextPaint) {
  TDRYearCal cal;
  TestHost host(cal);
  // Unlike the calendar's own setters, a colour coming from the parent only schedules a repaint.
  cal.ParentColorChanged(clBtnFace);
  EXPECT_EQ(host.paints, 0);
  EXPECT_TRUE(host.pending);
}

TEST(YearCalModel, WeekdayColumns) {
  // Weekday 1 is Sunday. Weeks from Monday put Sunday last.
  const int fromSunday[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Index 0 is unused. From Monday, Monday (weekday 2) takes column 1 and Sunday (weekday 1) takes
  // column 7.
  const int fromMonday[8] = {0, 7, 1, 2, 3, 4, 5, 6};
  for (int w = 1; w <= 7; ++w) {
    EXPECT_EQ(WeekdayColumn(w, sdSunday), fromSunday[w]) << "weekday " << w;
    EXPECT_EQ(WeekdayColumn(w, sdMonday), fromMonday[w]) << "weekday " << w;
  }
}

}  // namespace
