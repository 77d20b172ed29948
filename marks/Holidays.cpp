#include "marks/Holidays.h"

#include <algorithm>
#include <string>

// What each year gets:
// - Portugal: the holidays of the Labour Code. Liberty Day (25 April) from
//   1975 and Labour Day from 1974, the first years they were kept; Corpo de
//   Deus, 5 October, 1 November and 1 December suspended in 2013..2015.
//   5 October counts from 1911, the first anniversary of the Republic.
//   Earlier regimes' lists are not modelled: every other year, however
//   early, gets today's list.
// - Brazil: the national holidays of federal law, with Good Friday, which
//   the federal calendar lists every year. Carnaval and Corpus Christi are
//   optional days off, not holidays, and are left out. Nossa Senhora
//   Aparecida from 1980, Zumbi and Black Consciousness Day from 2024, Labour
//   Day from 1925, the Republic from 1890 and Independence from 1823; every
//   other holiday in every year.

namespace {

struct Rule {
  enum Kind : std::uint8_t { Fixed, FromEaster } kind;
  std::int8_t month;    // [1, 12] for a fixed date
  std::int16_t offset;  // day of the month, or days after Easter Sunday
  std::int32_t since;   // first year kept
  std::int32_t suspendedFrom, suspendedTo;  // a gap in the years kept; 0, 0 for none
  const char* name;
};

constexpr Rule kPortugal[] = {
    {Rule::Fixed, 1, 1, 1, 0, 0, "Ano Novo"},
    {Rule::FromEaster, 0, -2, 1, 0, 0, "Sexta-feira Santa"},
    {Rule::FromEaster, 0, 0, 1, 0, 0, "Páscoa"},
    {Rule::Fixed, 4, 25, 1975, 0, 0, "Dia da Liberdade"},
    {Rule::Fixed, 5, 1, 1974, 0, 0, "Dia do Trabalhador"},
    {Rule::FromEaster, 0, 60, 1, 2013, 2015, "Corpo de Deus"},
    {Rule::Fixed, 6, 10, 1, 0, 0, "Dia de Portugal, de Camões e das Comunidades Portuguesas"},
    {Rule::Fixed, 8, 15, 1, 0, 0, "Assunção de Nossa Senhora"},
    {Rule::Fixed, 10, 5, 1911, 2013, 2015, "Implantação da República"},
    {Rule::Fixed, 11, 1, 1, 2013, 2015, "Dia de Todos os Santos"},
    {Rule::Fixed, 12, 1, 1, 2013, 2015, "Restauração da Independência"},
    {Rule::Fixed, 12, 8, 1, 0, 0, "Imaculada Conceição"},
    {Rule::Fixed, 12, 25, 1, 0, 0, "Natal"},
};

constexpr Rule kBrazil[] = {
    {Rule::Fixed, 1, 1, 1, 0, 0, "Confraternização Universal"},
    {Rule::FromEaster, 0, -2, 1, 0, 0, "Paixão de Cristo"},
    {Rule::Fixed, 4, 21, 1, 0, 0, "Tiradentes"},
    {Rule::Fixed, 5, 1, 1925, 0, 0, "Dia do Trabalho"},
    {Rule::Fixed, 9, 7, 1823, 0, 0, "Independência do Brasil"},
    {Rule::Fixed, 10, 12, 1980, 0, 0, "Nossa Senhora Aparecida"},
    {Rule::Fixed, 11, 2, 1, 0, 0, "Finados"},
    {Rule::Fixed, 11, 15, 1890, 0, 0, "Proclamação da República"},
    {Rule::Fixed, 11, 20, 2024, 0, 0, "Dia Nacional de Zumbi e da Consciência Negra"},
    {Rule::Fixed, 12, 25, 1, 0, 0, "Natal"},
};

}  // namespace

std::optional<HolidayRegion> HolidayRegionFromCode(std::string_view code) {
  std::string lower(code);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const HolidayRegion region : {HolidayRegion::Portugal, HolidayRegion::Brazil})
    if (lower == HolidayRegionCode(region)) return region;
  return std::nullopt;
}

const char* HolidayRegionCode(HolidayRegion region) noexcept {
  return region == HolidayRegion::Portugal ? "pt" : "br";
}

CalendarDay EasterSunday(std::int32_t year) noexcept {
  // The anonymous Gregorian computus; every step is on small positive values.
  const std::int32_t y = std::clamp<std::int32_t>(year, 1, 9999);
  const std::int32_t a = y % 19;                                 // place in the Metonic cycle
  const std::int32_t b = y / 100, c = y % 100;                   // century, year in it
  const std::int32_t d = b / 4, e = b % 4;
  const std::int32_t f = (b + 8) / 25;
  const std::int32_t g = (b - f + 1) / 3;                        // lunar correction
  const std::int32_t h = (19 * a + b - d - g + 15) % 30;         // epact-like, [0, 29]
  const std::int32_t i = c / 4, k = c % 4;
  const std::int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;       // days to Sunday, [0, 6]
  const std::int32_t m = (a + 11 * h + 22 * l) / 451;
  const std::int32_t month = (h + l - 7 * m + 114) / 31;         // [3, 4]
  const std::int32_t day = (h + l - 7 * m + 114) % 31 + 1;       // [1, 31]
  return *MakeCalendarDay(y, month, day);  // a day of March or April
}

std::vector<MarkedSpan> PublicHolidays(HolidayRegion region, std::int32_t year) {
  std::vector<MarkedSpan> holidays;
  if (year < 1 || year > 9999) return holidays;
  const auto rules = [&]() -> std::pair<const Rule*, const Rule*> {
    if (region == HolidayRegion::Brazil) return {std::begin(kBrazil), std::end(kBrazil)};
    return {std::begin(kPortugal), std::end(kPortugal)};
  }();
  const CalendarDay easter = EasterSunday(year);
  for (const Rule* rule = rules.first; rule != rules.second; ++rule) {
    if (year < rule->since || (year >= rule->suspendedFrom && year <= rule->suspendedTo)) continue;
    const CalendarDay day = rule->kind == Rule::Fixed
                                ? *MakeCalendarDay(year, rule->month, rule->offset)  // a fixed day, in every year
                                : AddDays(easter, rule->offset);
    holidays.push_back(MarkedSpan{day, day, rule->name, kHolidaySource});
  }
  std::stable_sort(holidays.begin(), holidays.end(),
                   [](const MarkedSpan& a, const MarkedSpan& b) { return a.first < b.first; });
  return holidays;
}
