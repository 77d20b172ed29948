#pragma once
// The fixed Portuguese weekday and month names the program shows, whatever
// the user's regional settings: SetUpSheet writes them into the name tables
// of every sheet in the window's language.

#include "platform/Names.h"

// Overwrites every entry of the tables: WeekdayNames and MonthNames unless
// others are given.
void UsePortugueseNames(const NameTables& into = {});
