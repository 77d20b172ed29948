#pragma once
// The lines a printed legend lists: a sheet's legend with each repeating
// event's occurrences on one line, from its first to its last in the sheet,
// and what it repeats on: the weekdays of an event that meets every week or
// more often ("Natação — ter., qui."), else how many times it meets
// ("Renda — ×12"). About sixty lines of a daily stand-up become one.

#include <array>
#include <string>
#include <vector>

#include "marks/MarkedSpan.h"

// Short weekday names, Sunday first, in the sheet's language.
using WeekdayWords = std::array<std::string, 7>;

// `legend` in date order, as SheetMarks::Legend gives it; so is the result,
// each group where its first occurrence stood.
std::vector<MarkedSpan> LegendLines(const std::vector<MarkedSpan>& legend, const WeekdayWords& weekdays);
