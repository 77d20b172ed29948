#pragma once
// The warnings of one marks file: the first few are passed on as they come,
// the rest counted in one closing line, so a file of a thousand broken events
// says so in six lines. Reading strictly, the first warning is thrown as the
// file's error instead.

#include <cstddef>
#include <string>
#include <string_view>

#include "marks/MarksReading.h"

class MarksWarnings final {
public:
  MarksWarnings(const std::string& name, const MarksReading& reading) : name_(name), reading_(reading) {}

  // A line of a date list left out: "FILE:LINE: line skipped: WHY";
  // strictly, the error "FILE:LINE: WHY".
  void SkippedLine(std::size_t line, const std::string& why);
  // An event left out: "FILE: event "SUMMARY" (UID) skipped: WHY", where
  // `why` reads after the event ("has no start (DTSTART)"); strictly, the
  // error "FILE: event "SUMMARY" (UID) WHY". Summary and UID are shortened
  // to one line of sensible length.
  void SkippedEvent(std::string_view summary, std::string_view uid, const std::string& why);
  // An event drawn although part of it could not be read: "FILE: event
  // "SUMMARY" (UID) WHY", where `why` says what and how it is drawn ("has an
  // empty repeat rule (RRULE): drawn once, at its start"); strictly, the
  // same line is the error.
  void DrawnEvent(std::string_view summary, std::string_view uid, const std::string& why);
  // Something about the file as a whole: "FILE: WHAT".
  void Note(const std::string& what);
  // More parts left out, after those passed on one by one: only counted
  // in the closing line.
  void CountMore(std::size_t count) { count_ += count; }

  // The closing count, when more were skipped than were shown.
  void Finish();

private:
  void Pass(const std::string& line);
  std::string EventSubject(std::string_view summary, std::string_view uid) const;

  const std::string& name_;
  const MarksReading& reading_;
  std::size_t count_ = 0;
};
