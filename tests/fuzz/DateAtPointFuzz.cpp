// DateAtPoint with any 32-bit point on a painted calendar with any accepted
// property values and any 32-bit Year: either the date encoder's
// EConvertError with its message, or a valid date in the control's 16-bit
// year. A point inside the control picks the month of the cell under it:
// cells as painted, whose vertical edges move one pixel right when both
// horizontal gaps are odd (and the horizontal edges one pixel down when both
// vertical gaps are odd), as the picking grid is the painted one shifted by
// half a day gap.

#include <cstdint>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzedCalendar.h"

namespace {

// The painted cell (1-based) holding coordinate v, counting the boundaries
// k * cell + (monthGap shr 1) - ((monthGap + dayGap) shr 1), k = 1 .. count-1,
// that lie at or before v.
std::int64_t CellAt(std::int64_t v, std::int64_t cell, std::int64_t monthGap, std::int64_t dayGap,
                    std::int64_t count) {
  const std::int64_t shift = (monthGap % 2 == 1 && dayGap % 2 == 1) ? 1 : 0;
  std::int64_t index = 1;
  for (std::int64_t k = 1; k < count; ++k)
    if (v >= k * cell + (monthGap >> 1) - ((monthGap + dayGap) >> 1) + shift) index = k + 1;
  return index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  FuzzedCalendar fuzzed(input);
  FuzzedYearCal& calendar = fuzzed.calendar;
  const auto rawX = input.ConsumeIntegral<std::int32_t>();
  const auto rawY = input.ConsumeIntegral<std::int32_t>();
  const bool nearControl = input.ConsumeBool();
  try {
    fuzzed.host.PaintNow();
  } catch (const EConvertError&) {
    // An undrawable year still leaves the measurements of this paint.
  }
  // Half the points are folded onto the control and a few pixels around it,
  // where the cell edges are; the others range over all 32 bits.
  const auto fold = [nearControl](std::int32_t raw, int length) {
    if (!nearControl) return raw;
    const std::int64_t span = std::int64_t{length} + 8;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(static_cast<std::uint32_t>(raw)) % span - 4);
  };
  const std::int32_t x = fold(rawX, calendar.Width()), y = fold(rawY, calendar.Height());

  const TDateTime before = calendar.SelectedDate;
  bool picked = false;
  try {
    picked = calendar.DateAtPoint(x, y);
  } catch (const EConvertError& error) {
    FUZZ_CHECK(std::string_view(error.what()) == kDateEncodeError);
    FUZZ_CHECK(calendar.SelectedDate == before);
    const std::uint16_t year = EncoderYear(calendar.Year());
    // The encoder refuses a year it cannot take, and the 29th of a February
    // that this calendar drew for a leap Year whose 16-bit year is common.
    FUZZ_CHECK(year < 1 || year > 9999 || (IsLeapYear(calendar.Year()) && !IsLeapYear(year)));
    return 0;
  }
  const bool measured = calendar.MonthCellWidth > 0 && calendar.MonthCellHeight > 0 &&
                        2 * calendar.DigitWidth + calendar.HorzDayGap() > 0 &&
                        calendar.DigitHeight + calendar.VertDayGap() > 0;
  FUZZ_CHECK(picked == measured);
  if (!picked) {
    FUZZ_CHECK(calendar.SelectedDate == before);
    return 0;
  }

  std::uint16_t year, month, day;
  DecodeDate(calendar.SelectedDate, year, month, day);
  FUZZ_CHECK(year == EncoderYear(calendar.Year()));
  FUZZ_CHECK(month >= 1 && month <= 12);
  FUZZ_CHECK(day >= 1 && day <= DaysInMonth(year, month));

  if (x >= 0 && x < calendar.Width() && y >= 0 && y < calendar.Height()) {
    const std::int64_t columns = calendar.NumColumns();
    const std::int64_t c = CellAt(x, calendar.MonthCellWidth, calendar.HorzMonthGap(), calendar.HorzDayGap(), columns);
    const std::int64_t r =
        CellAt(y, calendar.MonthCellHeight, calendar.VertMonthGap(), calendar.VertDayGap(), 12 / columns);
    FUZZ_CHECK(month == (r - 1) * columns + c);
  }
  return 0;
}
