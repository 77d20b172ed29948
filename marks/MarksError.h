#pragma once
// Why a marks file cannot be read: one line, "FILE:LINE: why" for a fault at
// a line of the file, "FILE: why" for the file as a whole.

#include <stdexcept>

class MarksError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
