#pragma once
// Records a calendar's events as the pick demo prints them
// ("OnMouseDown left 30 30 2001-01-01"), each line followed by an optional
// note, such as how many markers had been drawn when the handler ran.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "yearcal/YearCal.h"

class EventLog {
public:
  std::vector<std::string> lines;
  // The Shift argument of every mouse event, in order.
  std::vector<TShiftState> mouseShifts;
  // Appended, after a space, to every line when set.
  std::function<std::string()> note;

  // Handlers that append a line; each checks that the calendar is the Sender.
  TMyMouseEvent Mouse(const TDRYearCal& calendar, std::string_view event);
  TMyNotifyEvent Notify(const TDRYearCal& calendar, std::string_view event);
  // Binds all four events of the calendar.
  void BindAll(TDRYearCal& calendar);

private:
  void Add(std::string line);
};
