#pragma once
// The events of an iCalendar file, through libical, as marks on the
// viewer's local dates.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkedSpan.h"
#include "marks/MarksReading.h"

class MarkBudget;
class MarksWarnings;

// Appends the occurrences that touch firstYear..lastYear to `spans`. An event
// that cannot be placed is left out with a warning; throws MarksError
// "NAME: why" for a text that holds no calendar at all.
void ReadICalendar(std::string_view text, const std::string& name, std::int32_t firstYear,
                   std::int32_t lastYear, std::size_t source, const MarksReading& reading, MarkBudget& budget,
                   MarksWarnings& warnings, std::vector<MarkedSpan>& spans);

// A file's calendar as libical read it, kept to place its events on other
// years without reading the text again. Placing gives what ReadICalendar
// gives for the same text and years; one placing runs at a time (libical
// keeps its walking state in the tree).
class ParsedICalendar final {
public:
  // Throws MarksError "NAME: why" for a text that holds no calendar at all.
  ParsedICalendar(std::string_view text, const std::string& name);
  ~ParsedICalendar();
  ParsedICalendar(const ParsedICalendar&) = delete;
  ParsedICalendar& operator=(const ParsedICalendar&) = delete;

  void Place(std::int32_t firstYear, std::int32_t lastYear, std::size_t source, const MarksReading& reading,
             MarkBudget& budget, MarksWarnings& warnings, std::vector<MarkedSpan>& spans);

private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
  std::mutex mutex_;
};
