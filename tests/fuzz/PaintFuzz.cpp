// Paint with any accepted property values, any digit cell and any 32-bit
// Year on the recording canvas: only the date encoder's EConvertError may
// escape, with its message, and the control always takes the size the
// layout gives (rows x cell height less the odd month-gap pixel and the day
// gap, by the columns' right edge).

#include <cstdint>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzedCalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  FuzzedCalendar fuzzed(input);
  TDRYearCal& calendar = fuzzed.calendar;
  bool failed = false;
  try {
    fuzzed.host.PaintNow();
  } catch (const EConvertError& error) {
    FUZZ_CHECK(std::string_view(error.what()) == kDateEncodeError);
    failed = true;
  }
  // Anything else escaping ends the run as an uncaught exception.

  const std::uint16_t year = EncoderYear(calendar.Year());
  FUZZ_CHECK(failed == (year < 1 || year > 9999));

  const std::int64_t dw = fuzzed.host.canvas.digitWidth, dh = fuzzed.host.canvas.digitHeight;
  const std::int64_t hdg = calendar.HorzDayGap(), vdg = calendar.VertDayGap();
  const std::int64_t hmg = calendar.HorzMonthGap(), vmg = calendar.VertMonthGap();
  const std::int64_t columns = calendar.NumColumns(), rows = 12 / columns;
  const std::int64_t cellWidth = 7 * (2 * dw + hdg) + hmg;
  const std::int64_t cellHeight = 8 * (vdg + dh) + vmg;
  FUZZ_CHECK(calendar.MonthCellWidth == cellWidth && calendar.MonthCellHeight == cellHeight);
  FUZZ_CHECK(calendar.Height() == rows * cellHeight - vmg % 2 - vdg);
  FUZZ_CHECK(calendar.Width() == columns * cellWidth - ((hmg + hdg) >> 1) + (hmg >> 1));
  return 0;
}
