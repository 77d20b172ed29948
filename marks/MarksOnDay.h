#pragma once
// The marks on one day: the one answer every view gives when it names a
// day's events (the planner's day list and tooltip, the pick line, the
// widget's textsOn, the sheet's legend lines of a day).

#include <string>
#include <vector>

#include "marks/MarkedSpan.h"
#include "platform/Dates.h"

// Appends to `on` each of `marks` that covers `day`, in their order.
void AddMarksOn(const std::vector<MarkedSpan>& marks, const CalendarDay& day, std::vector<const MarkedSpan*>& on);

// The texts of the marks of each list that cover `day`: the lists in the
// order given, each in its own order.
std::vector<std::string> TextsOn(const std::vector<const std::vector<MarkedSpan>*>& lists, const CalendarDay& day);
