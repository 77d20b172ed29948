// Public holidays from rules: Easter by the Gregorian computus, and each
// country's list with the years its holidays were kept.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "marks/Holidays.h"

namespace {

// Builds one "date text" line for each holiday of the region's year, in the order PublicHolidays
// gives them; a year without holidays gives an empty vector.
std::vector<std::string> Lines(HolidayRegion region, int year) {
  std::vector<std::string> lines;
  for (const MarkedSpan& h : PublicHolidays(region, year)) {
    // Every holiday is a single day, so its span starts and ends on the same date.
    EXPECT_EQ(h.first, h.last);
    EXPECT_EQ(h.source, kHolidaySource);
    // LegendDate writes the date in ISO form, so 1 January 2026 reads "2026-01-01".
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
  // Both sides are compared as ISO text so that a failure prints readable dates rather than raw
  // values.
  for (const Case& c : cases)
    EXPECT_EQ(IsoText(EasterSunday(c.year)), IsoText(*MakeCalendarDay(c.year, c.month, c.day))) << c.year;
}

// Codes are matched in either case, but only as a bare country code: a locale such as "pt_BR" or
// an empty code yields no region.
TEST(Holidays, RegionCodes) {
  EXPECT_EQ(HolidayRegionFromCode("pt"), HolidayRegion::Portugal);
  EXPECT_EQ(HolidayRegionFromCode("BR"), HolidayRegion::Brazil);
  EXPECT_FALSE(HolidayRegionFromCode("pt_BR"));
  EXPECT_FALSE(HolidayRegionFromCode(""));
}

// Whole years written out: Portugal with and without the holidays suspended
// in 2013..2015, Brazil before and after its newest holiday.
TEST(Holidays, WholeYears) {
  // Corpo de Deus falls 60 days after Easter Sunday: from 5 April 2026, the 25 days left in April
  // and the 31 of May make 56, so the 60th day is 4 June.
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 2026),
            (std::vector<std::string>{
                "2026-01-01 Ano Novo", "2026-04-03 Sexta-feira Santa", "2026-04-05 Páscoa",
                "2026-04-25 Dia da Liberdade", "2026-05-01 Dia do Trabalhador", "2026-06-04 Corpo de Deus",
                "2026-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
                "2026-08-15 Assunção de Nossa Senhora", "2026-10-05 Implantação da República",
                "2026-11-01 Dia de Todos os Santos", "2026-12-01 Restauração da Independência",
                "2026-12-08 Imaculada Conceição", "2026-12-25 Natal"}));
  // In 2014 Corpo de Deus, 5 October, 1 November and 1 December are missing, which leaves nine
  // lines.
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 2014),
            (std::vector<std::string>{
                "2014-01-01 Ano Novo", "2014-04-18 Sexta-feira Santa", "2014-04-20 Páscoa",
                "2014-04-25 Dia da Liberdade", "2014-05-01 Dia do Trabalhador",
                "2014-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
                "2014-08-15 Assunção de Nossa Senhora", "2014-12-08 Imaculada Conceição", "2014-12-25 Natal"}));
  // Good Friday is two days before Easter, which in 2024 is 31 March, so it falls on 29 March.
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 2024),
            (std::vector<std::string>{
                "2024-01-01 Confraternização Universal", "2024-03-29 Paixão de Cristo", "2024-04-21 Tiradentes",
                "2024-05-01 Dia do Trabalho", "2024-09-07 Independência do Brasil",
                "2024-10-12 Nossa Senhora Aparecida", "2024-11-02 Finados", "2024-11-15 Proclamação da República",
                "2024-11-20 Dia Nacional de Zumbi e da Consciência Negra", "2024-12-25 Natal"}));
  // 2023 has one line fewer than 2024's ten because 20 November is kept only from 2024.
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 2023).size(), 9u);
  // Years 0 and 10000 lie outside the range that has holidays, while years 1 and 9999 still give
  // their first and last lines.
  EXPECT_TRUE(Lines(HolidayRegion::Brazil, 0).empty());
  EXPECT_TRUE(Lines(HolidayRegion::Portugal, 10000).empty());
  EXPECT_EQ(Lines(HolidayRegion::Portugal, 1).front(), "0001-01-01 Ano Novo");
  EXPECT_EQ(Lines(HolidayRegion::Brazil, 9999).back(), "9999-12-25 Natal");
}

// Every year 1950..2100 against Debian's python3-holidays and gcal (their
// golden lines; asked live under the oracle label). Where the lists differ, the difference must be one explained below; an explanation
// that no longer matches any difference fails too, so the list stays true.
namespace {

// Tells which list holds a date that the other list lacks.
enum class Side : std::uint8_t { OnlyOutside, OnlyOurs };

struct Explained {
  std::string_view source;  // "python-holidays" or "gcal"
  HolidayRegion region;
  Side side;
  // Easter-relative days are counted from Easter Sunday: -2 is Good Friday, 1 is Easter Monday and
  // 60 is Corpo de Deus.
  int month, day;    // a fixed date, or month 0 and `day` days after Easter Sunday
  int from, to;      // the years it covers
  std::string_view why;
  // This field is mutable so the const table can count, during the test, the differences each
  // entry covers; any entry still at zero at the end fails.
  mutable int seen = 0;
};

// Lookups take the first entry that covers a date, so a second entry covering the same dates would
// never be seen and would fail the test.
const Explained kExplained[] = {
    {"python-holidays", HolidayRegion::Portugal, Side::OnlyOutside, 4, 25, 1950, 1974,
     "Liberty Day remembers 25 April 1974 and was first kept in 1975; the source lists it in every year"},
    {"python-holidays", HolidayRegion::Portugal, Side::OnlyOutside, 5, 1, 1950, 1973,
     "Labour Day became a holiday on 1 May 1974; the source lists it in every year"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 4, 25, 1950, 1974, "as for python-holidays"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 5, 1, 1950, 1973, "as for python-holidays"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 0, 1, 1950, 2100,
     "Easter Monday is a municipal holiday in some places, not a national one"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 0, 60, 2013, 2015,
     "Corpo de Deus was suspended in 2013..2015; gcal does not know it"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 10, 5, 2013, 2015, "suspended in 2013..2015"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 11, 1, 2013, 2015, "suspended in 2013..2015"},
    {"gcal", HolidayRegion::Portugal, Side::OnlyOutside, 12, 1, 2013, 2015, "suspended in 2013..2015"},

    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOutside, 0, -47, 1950, 2100,
     "Carnaval is an optional day off (ponto facultativo), not a holiday by federal law"},
    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOutside, 0, -46, 1950, 2100,
     "Ash Wednesday is an optional morning off, not a holiday"},
    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOutside, 0, 0, 1950, 2100,
     "Easter Sunday is a Sunday; no federal law lists it"},
    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOutside, 0, 60, 1950, 2100,
     "Corpus Christi is an optional day off federally, a holiday only where a city makes it one"},
    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOutside, 10, 12, 1950, 1979,
     "Nossa Senhora Aparecida became a national holiday by a law of 1980"},
    {"python-holidays", HolidayRegion::Brazil, Side::OnlyOurs, 11, 20, 2024, 2100,
     "Zumbi and Black Consciousness Day is a national holiday from 2024, by a law newer than the source"},
    {"gcal", HolidayRegion::Brazil, Side::OnlyOutside, 0, 0, 1950, 2100, "as for python-holidays"},
    {"gcal", HolidayRegion::Brazil, Side::OnlyOutside, 0, 60, 1950, 2100, "as for python-holidays"},
    {"gcal", HolidayRegion::Brazil, Side::OnlyOutside, 10, 12, 1950, 1979, "as for python-holidays"},
    {"gcal", HolidayRegion::Brazil, Side::OnlyOurs, 11, 20, 2024, 2100, "as for python-holidays"},
    {"gcal", HolidayRegion::Brazil, Side::OnlyOurs, 0, -2, 1950, 2100,
     "the federal calendar lists Good Friday (Paixão de Cristo) as a national holiday every year; gcal leaves it out"},
};

// An entry covers a date only when the source, region, side and year range all match, and the date
// equals the entry's fixed date or Easter Sunday plus its offset. For example, gcal's Portugal
// entry (0, 1) in 2026 covers 6 April, the day after 5 April.
bool Covers(const Explained& e, std::string_view source, HolidayRegion region, Side side, const CalendarDay& d) {
  const int year = static_cast<int>(d.year());
  if (e.source != source || e.region != region || e.side != side || year < e.from || year > e.to) return false;
  if (e.month != 0) return d == MakeCalendarDay(year, e.month, e.day);
  return d == AddDays(EasterSunday(year), e.day);
}

// The dates an outside source lists: its golden lines, or with the oracle
// label, tests/marks/outside_holidays.py asking the source again. The golden
// lines came from the same script:
//   tests/marks/outside_holidays.py SOURCE REGION 1950 2100 | cut -d' ' -f1 >
//       tests/data/oracle/holidays-SOURCE-REGION.txt
bool LiveOracle() { return std::getenv("ANOTECA_ORACLE") != nullptr; }

// Runs either the live script or a cat of the stored lines, and reads a date from the start of
// each line. A line that does not parse or is not a real date is reported and skipped; if the
// command cannot start, the set comes back empty and the caller's size check fails.
std::set<CalendarDay> OutsideDates(std::string_view source, std::string_view region, int first, int last) {
  const std::string command =
      LiveOracle() ? std::string("/usr/bin/python3 " ANOTECA_SOURCE_DIR "/tests/marks/outside_holidays.py ") +
                         std::string(source) + " " + std::string(region) + " " + std::to_string(first) + " " +
                         std::to_string(last)
                   : std::string("cat " ANOTECA_SOURCE_DIR "/tests/data/oracle/holidays-") + std::string(source) + "-" +
                         std::string(region) + ".txt";
  std::set<CalendarDay> dates;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return dates;
  }
  char line[512];
  // sscanf stops after the day, so any text after the date on a line is ignored.
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(line, "%d-%d-%d", &y, &m, &d) != 3 || !MakeCalendarDay(y, m, d)) {
      ADD_FAILURE() << "unreadable line from " << source << ": " << line;
      continue;
    }
    // Only dates within first..last are kept, matching the range of the years that are compared.
    if (y >= first && y <= last) dates.insert(*MakeCalendarDay(y, m, d));
  }
  // pclose gives the command's exit status, so a missing stored file or a failing script also
  // fails the test.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return dates;
}

}  // namespace

TEST(Holidays, AgreeWithOutsideSourcesOrTheDifferenceIsExplained) {
  // The stored lines need no outside tool; only the live query calls gcal.
  if (LiveOracle() && ::access("/usr/bin/gcal", X_OK) != 0) GTEST_SKIP() << "gcal is not installed";
  constexpr int kFirst = 1950, kLast = 2100;
  struct Region {
    HolidayRegion region;
    std::string_view code;
  };
  // The lower-case code names both the script's argument and the stored file.
  for (const Region r : {Region{HolidayRegion::Portugal, "pt"}, Region{HolidayRegion::Brazil, "br"}}) {
    std::set<CalendarDay> ours;
    // Holidays are compared by first day only, since each one spans a single day.
    for (int y = kFirst; y <= kLast; ++y)
      for (const MarkedSpan& h : PublicHolidays(r.region, y)) ours.insert(h.first);
    for (const std::string_view source : {"python-holidays", "gcal"}) {
      const std::set<CalendarDay> outside = OutsideDates(source, r.code, kFirst, kLast);
      // More than 1000 dates over 151 years rules out an empty or cut-short source being taken as
      // full agreement.
      ASSERT_GT(outside.size(), 1000u) << source << " " << r.code << " gave too little to compare";
      // For each date in one set that is missing from the other, an entry of the given side must
      // cover it; otherwise the test fails, and a match counts toward that entry.
      const auto check = [&](const std::set<CalendarDay>& from, const std::set<CalendarDay>& other, Side side) {
        for (const CalendarDay& day : from) {
          if (other.contains(day)) continue;
          const auto e = std::find_if(std::begin(kExplained), std::end(kExplained),
                                      [&](const Explained& x) { return Covers(x, source, r.region, side, day); });
          if (e == std::end(kExplained))
            ADD_FAILURE() << IsoText(day) << " is listed only " << (side == Side::OnlyOurs ? "by us" : "by ")
                          << (side == Side::OnlyOurs ? "" : source) << " (" << r.code << "), unexplained";
          else
            ++e->seen;
        }
      };
      // Dates the outside source lists that are not ours.
      check(outside, ours, Side::OnlyOutside);
      // Dates we list that the outside source lacks.
      check(ours, outside, Side::OnlyOurs);
    }
  }
  // Runs after both regions and both sources, so that an entry matching no difference at all fails
  // the test.
  for (const Explained& e : kExplained)
    EXPECT_GT(e.seen, 0) << "explained but never seen: " << e.source << " " << e.month << "/" << e.day << ": " << e.why;
}
