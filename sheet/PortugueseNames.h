#pragma once
// The fixed Portuguese weekday and month names the program shows, whatever
// the user's regional settings. The main window and the exporter both write
// them into the run time's name tables.

// Overwrites every entry of WeekdayNames and MonthNames.
void UsePortugueseNames();
