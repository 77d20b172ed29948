#include "tests/support/EventLog.h"

#include <gtest/gtest.h>

#include "yearcal/EventLine.h"

void EventLog::Add(std::string line) {
  if (note) line += ' ' + note();
  lines.push_back(std::move(line));
}

TMyMouseEvent EventLog::Mouse(const TDRYearCal& calendar, std::string_view event) {
  return [this, &calendar, event = std::string(event)](TObject* sender, TMouseButton button, TShiftState shift,
                                                       int x, int y, TDateTime date) {
    EXPECT_EQ(sender, &calendar) << event;
    mouseShifts.push_back(shift);
    Add(MouseEventLine(event, button, x, y, date));
  };
}

TMyNotifyEvent EventLog::Notify(const TDRYearCal& calendar, std::string_view event) {
  return [this, &calendar, event = std::string(event)](TObject* sender, TDateTime date) {
    EXPECT_EQ(sender, &calendar) << event;
    Add(NotifyEventLine(event, date));
  };
}

void EventLog::BindAll(TDRYearCal& calendar) {
  calendar.OnMouseDown = Mouse(calendar, "OnMouseDown");
  calendar.OnClick = Notify(calendar, "OnClick");
  calendar.OnDblClick = Notify(calendar, "OnDblClick");
  calendar.OnMouseUp = Mouse(calendar, "OnMouseUp");
}
