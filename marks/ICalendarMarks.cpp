#include "marks/ICalendarMarks.h"

#include "marks/MarksError.h"

void ReadICalendar(std::string_view, const std::string& name, std::int32_t, std::int32_t, std::size_t,
                   MarkBudget&, std::vector<MarkedSpan>&) {
  throw MarksError(name + ": iCalendar files are not read yet");
}
