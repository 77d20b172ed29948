/*
 * Gathers the marks that cover one day, using an inclusive first-to-last test and keeping each
 * list's order, then copies out their texts.
 */
#include "marks/MarksOnDay.h"

void AddMarksOn(const std::vector<MarkedSpan>& marks, const CalendarDay& day, std::vector<const MarkedSpan*>& on) {
  for (const MarkedSpan& mark : marks)
    if (mark.first <= day && day <= mark.last) on.push_back(&mark);
}

std::vector<std::string> TextsOn(const std::vector<const std::vector<MarkedSpan>*>& lists, const CalendarDay& day) {
  std::vector<const MarkedSpan*> on;
  // The pointers point into the caller's lists and are used only until the texts are copied.
  for (const std::vector<MarkedSpan>* list : lists) AddMarksOn(*list, day, on);
  std::vector<std::string> texts;
  texts.reserve(on.size());
  for (const MarkedSpan* mark : on) texts.push_back(mark->text);
  return texts;
}
