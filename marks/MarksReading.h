#pragma once
// How a marks file is read: liberally by default (a part that cannot be
// placed is skipped with a warning, the rest drawn) or strictly (the first
// warning is the file's error); with the zone names the platform knows
// beyond IANA's; and within budgets of work that no file can exceed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Steps of a repeat rule's expansion for each year read, each step one
// interval of its frequency (a second for FREQ=SECONDLY), counted from the
// rule's start however far before the years read it lies. libical takes
// about a microsecond a step here: a file costs at most a few seconds a year.
inline constexpr std::size_t kMaxStepsPerRule = 1'000'000;
inline constexpr std::size_t kMaxStepsPerFile = 2'000'000;

// The most warning lines one file prints before a line that counts the rest.
inline constexpr std::size_t kShownWarningsPerFile = 5;

// Thrown out of a reading once its `stopped` says so; no error of the file.
struct MarksReadingStopped final {};

struct MarksReading {
  // Every warning throws as the file's error instead.
  bool strict = false;
  // The IANA name of a zone name that is not one (a Windows name as Outlook
  // writes it: "W. Europe Standard Time"), or "" when it names no zone.
  // None: only IANA names and the file's own zones are known.
  std::function<std::string(std::string_view)> zoneAlias;
  // Receives each warning, one line without its line end ("FILE: event
  // "SUMMARY" (UID) skipped: why"); none: warnings are dropped.
  std::function<void(const std::string&)> warn;
  // Asked before a file is placed, between its events and between the
  // steps of a repeat rule: once it says yes the reading gives up, throwing
  // MarksReadingStopped. None: a reading runs to its end.
  std::function<bool()> stopped;
  std::size_t stepsPerRule = kMaxStepsPerRule;
  std::size_t stepsPerFile = kMaxStepsPerFile;
};
