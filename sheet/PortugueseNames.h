#pragma once
// The fixed Portuguese weekday and month names the program shows, whatever
// the user's regional settings: SetUpSheet writes them into the run time's
// name tables for every sheet in the window's language.

// Overwrites every entry of WeekdayNames and MonthNames.
void UsePortugueseNames();
