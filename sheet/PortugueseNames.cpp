/*
 * Writes fixed Portuguese weekday and month names into the name tables. Both tables are indexed
 * from 1: weekdays 1 to 7 from Sunday, months 1 to 12.
 */
#include "sheet/PortugueseNames.h"

#include <cstddef>


void UsePortugueseNames(const NameTables& into) {
  static constexpr const char* kWeekdays[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
  static constexpr const char* kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                            "Maio",    "Junho",     "Julho",    "Agosto",
                                            "Setembro", "Outubro",  "Novembro", "Dezembro"};
  for (std::size_t i = 1; i <= 7; ++i) (*into.weekdays)[i] = kWeekdays[i - 1];
  for (std::size_t i = 1; i <= 12; ++i) (*into.months)[i] = kMonths[i - 1];
}
