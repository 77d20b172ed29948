#pragma once
// Counts the marks a file yields against kMaxMarksPerYear for the years read,
// so that a huge list or a rule repeating every minute stops with a clear
// message long before memory runs out.

#include <cstddef>
#include <cstdint>
#include <string>

class MarkBudget final {
public:
  // `what` names what is counted in the message ("marks", "event occurrences").
  MarkBudget(const std::string& name, const char* what, std::int32_t firstYear, std::int32_t lastYear);
  // One more mark; throws MarksError once the file has spent its budget.
  void Spend();
  // One more mark, or false, with nothing spent, once the budget is spent.
  bool TrySpend() noexcept;
  // Gives back marks spent on something then left out.
  void Refund(std::size_t count) noexcept { left_ += count; }
  // "more than 100000 event occurrences a year".
  std::string Limit() const;

private:
  const std::string& name_;
  const char* what_;
  std::size_t left_;
};
