// Integers as text and back: the caption's number and the year box's read.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/NumberText.h"

namespace {

// Covers zero, a negative number and both ends of the 32-bit range; the minimum is written as
// -2147483647 - 1 because the literal 2147483648 does not fit in an int.
TEST(NumberText, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(NumberText, StringToInteger) {
  struct Case {
    const char* text;
    bool converts;
    std::int32_t value;
  };
  // Leading blanks are accepted but trailing ones are not, and a sign alone fails. Hex is accepted
  // after "$" or "0x", and "$FFFFFFFF" reads all 32 bits as -1, while a ninth hex digit overflows.
  const Case cases[] = {
      {"2024", true, 2024},   {"-5", true, -5},        {"+7", true, 7},
      {"  12", true, 12},     {"0", true, 0},          {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},           {"2147483648", false, 0},
      {"-2147483649", false, 0},                        {"99999999999999999999", false, 0},
      {"", false, 0},         {"-", false, 0},         {"+", false, 0},
      {"1.5", false, 0},      {"1,5", false, 0},       {"12 ", false, 0},
      {"abc", false, 0},      {"$10", true, 16},       {"0x1F", true, 31},
      {"-$10", true, -16},    {"$FFFFFFFF", true, -1}, {"$100000000", false, 0},
      {"$", false, 0},        {"0x", false, 0},        {"1e3", false, 0},
  };
  for (const Case& c : cases) {
    // The sentinel 12345 shows that a failed conversion leaves the output untouched.
    std::int32_t value = 12345;
    EXPECT_EQ(TryStrToInt(c.text, value), c.converts) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converts ? c.value : 12345) << '"' << c.text << '"';
  }
}

}  // namespace
