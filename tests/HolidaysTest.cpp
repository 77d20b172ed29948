// Public holidays from rules: Easter by the Gregorian computus, and each
// country's list with the years its holidays were kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marks/Holidays.h"

namespace {

std::vector<std::string> Lines(HolidayRegion region, int year) {
  std::vector<std::string> lines;
  for (const MarkedSpan& h : PublicHolidays(region, year)) {
    EXPECT_EQ(h.first, h.last);
    EXPECT_EQ(h.source, kHolidaySource);
    lines.push_back(LegendDate(h) + " " + h.text);
  }
  return lines;
}

}  // namespace

// Dates from published Easter tables, the extremes of the cycle among them
// (22 March 1818 and 2285, 25 April 1943 and 2038), and years far from today.
TEST(Holidays, EasterSunday) {
  struct Case {
    int year, month, day;
  };
  const Case cases[] = {{1583, 4, 10}, {1818, 3, 22}, {1943, 4, 25}, {1954, 4, 18}, {2000, 4, 23},
                        {2008, 3, 23}, {2019, 4, 21}, {2024, 3, 31}, {2026, 4, 5},  {2038, 4, 25},
                        {2285, 3, 22}, {4099, 4, 19}, {9999, 3, 28}};
  for (const Case& c : cases)
    EXPECT_EQ(IsoText(EasterSunday(c.year)), IsoText(CalendarDay{c.year, static_cast<std::uint8_t>(c.month),
                                                                  static_cast<std::uint8_t>(c.day)}))
        << c.year;
}

TEST(Holidays, RegionCodes) {
  EXPECT_EQ(HolidayRegionFromCode("pt"), HolidayRegion::Portugal);
  EXPECT_EQ(HolidayRegionFromCode("BR"), HolidayRegion::Brazil);
  EXPECT_FALSE(HolidayRegionFromCode("pt_BR"));
  EXPECT_FALSE(HolidayRegionFromCode(""));
}

// Whole years written out: Portugal with and without the holidays suspended
// in 2013..2015, Brazil before and after its newest holiday.
TEST(Holidays, WholeYears) {
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 2026),
            (std::vector<std::string>{
                "2026-01-01 Ano Novo", "2026-04-03 Sexta-feira Santa", "2026-04-05 Páscoa",
                "2026-04-25 Dia da Liberdade", "2026-05-01 Dia do Trabalhador", "2026-06-04 Corpo de Deus",
                "2026-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
                "2026-08-15 Assunção de Nossa Senhora", "2026-10-05 Implantação da República",
                "2026-11-01 Dia de Todos os Santos", "2026-12-01 Restauração da Independência",
                "2026-12-08 Imaculada Conceição", "2026-12-25 Natal"}));
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 2014),
            (std::vector<std::string>{
                "2014-01-01 Ano Novo", "2014-04-18 Sexta-feira Santa", "2014-04-20 Páscoa",
                "2014-04-25 Dia da Liberdade", "2014-05-01 Dia do Trabalhador",
                "2014-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
                "2014-08-15 Assunção de Nossa Senhora", "2014-12-08 Imaculada Conceição", "2014-12-25 Natal"}));
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 2024),
            (std::vector<std::string>{
                "2024-01-01 Confraternização Universal", "2024-03-29 Paixão de Cristo", "2024-04-21 Tiradentes",
                "2024-05-01 Dia do Trabalho", "2024-09-07 Independência do Brasil",
                "2024-10-12 Nossa Senhora Aparecida", "2024-11-02 Finados", "2024-11-15 Proclamação da República",
                "2024-11-20 Dia Nacional de Zumbi e da Consciência Negra", "2024-12-25 Natal"}));
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 2023).size(), 9u);
  EXPECT_TRUE(Lines(HolidayRegion::Brazil, 0).empty());
  EXPECT_TRUE(Lines(HolidayRegion::Portugal, 10000).empty());
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 1).front(), "0001-01-01 Ano Novo");
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 9999).back(), "9999-12-25 Natal");
}
