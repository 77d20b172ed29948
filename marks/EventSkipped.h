#pragma once
// Why an event is left out, as its warning says it: thrown by what reads a
// part of an event (its times, their zones, its repeat rules) and caught by
// the reader, which tells it and goes on with the next event.

#include <string>

struct EventSkipped final {
  std::string why;
};
