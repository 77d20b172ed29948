#pragma once
// An iCalendar text made into libical's tree, fed to libical a line at a
// time, with what the parse left out of the text kept to be told.

#include <libical/ical.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MarksWarnings;

// What the parse left out of the text, told as warnings at each placing.
struct ParseNotes {
  std::vector<std::size_t> strayEndLines;  // the first few
  std::size_t strayEnds = 0;
};

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// The tree of a text that holds a calendar, and what was left out of it;
// throws MarksError for one that holds none.
std::unique_ptr<icalcomponent, ComponentFree> ParseCalendar(std::string_view text, const std::string& name,
                                                            ParseNotes& notes);

// Tells, at each placing, what the parse left out.
void Tell(const ParseNotes& notes, MarksWarnings& warnings);
