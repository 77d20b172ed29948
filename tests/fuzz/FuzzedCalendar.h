#pragma once
// The main window's calendar on the recording canvas with every property,
// the digit cell, today and the year taken from fuzz input. Gaps, columns and starting day
// are drawn from their accepted values; Year from the whole 32-bit range.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Dates.h"
#include "sheet/CalendarDesign.h"
#include "sheet/PortugueseNames.h"
#include "tests/support/TestHost.h"
#include "yearcal/YearCal.h"

// DateAtPoint is the control's own; the fuzz target calls it directly.
class FuzzedYearCal final : public TDRYearCal {
public:
  using TDRYearCal::DateAtPoint;
};

struct FuzzedCalendar {
  explicit FuzzedCalendar(FuzzedDataProvider& input) : host(calendar, /*showing=*/false) {
    // The window's calendar and names first, so what the input leaves alone
    // is as the window shows it.
    UsePortugueseNames();
    LoadCalendarDesign(calendar);
    static constexpr std::array<std::uint8_t, 5> kColumns = {1, 2, 3, 4, 6};
    host.canvas.digitWidth = input.ConsumeIntegralInRange(0, 64);
    host.canvas.digitHeight = input.ConsumeIntegralInRange(0, 64);
    clock = std::make_unique<ScopedClock>(input.ConsumeIntegralInRange(-693593, 2958465));  // 1-1-1 .. 9999-12-31
    calendar.SetNumColumns(kColumns[input.ConsumeIntegralInRange<std::size_t>(0, kColumns.size() - 1)]);
    calendar.SetHorzDayGap(input.ConsumeIntegralInRange<std::uint8_t>(1, 255));
    calendar.SetVertDayGap(input.ConsumeIntegralInRange<std::uint8_t>(0, 50));
    calendar.SetHorzMonthGap(input.ConsumeIntegralInRange<std::uint8_t>(2, 255));
    calendar.SetVertMonthGap(input.ConsumeIntegralInRange<std::uint8_t>(2, 255));
    calendar.SetStartingDay(input.ConsumeBool() ? sdMonday : sdSunday);
    calendar.SetBorder(static_cast<TDRBorder>(input.ConsumeIntegralInRange(0, 3)));
    calendar.SetCurMonthMode(input.ConsumeBool() ? mmBackground : mmForeground);
    calendar.SetCtl3D(input.ConsumeBool());
    calendar.SetLines(input.ConsumeBool());
    calendar.SetDisplayYear(input.ConsumeBool());
    calendar.SetYear(input.ConsumeIntegral<std::int32_t>());
  }

  FuzzedYearCal calendar;
  TestHost host;
  std::unique_ptr<ScopedClock> clock;
};
