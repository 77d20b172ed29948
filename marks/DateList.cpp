/*
 * Reads a plain date list line by line into marked spans. TakeLine splits the text, leading blanks
 * and comment lines are dropped, and a LineReader takes a date, an optional ".." and a second date
 * from the front of each line. A line that fails throws BadLine out of the reader, and
 * ReadDateList catches it, warns with the line number and goes on. An entry that reads is kept
 * only when it touches the years asked for, and each kept entry is spent from the shared budget
 * before it is appended.
 */
#include "marks/DateList.h"


#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksWarnings.h"

namespace {

// Why one line cannot be read; the line is then skipped.
struct BadLine {
  std::string why;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class LineReader final {
public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  // Throws out of Date and ReadDateList's own checks to the catch in ReadDateList, which skips the
  // line.
  [[noreturn]] static void Fail(const std::string& why) { throw BadLine{why}; }

  // YYYY-MM-DD exactly: four, two and two digits.
  CalendarDay Date() {
    CalendarDay day{};
    switch (ReadIsoDatePrefix(rest_, day)) {
      // Fail never returns, so neither failing case falls through.
      case IsoDateShape::NotADate: Fail("expected a date YYYY-MM-DD");
      case IsoDateShape::NoSuchDay: Fail("no such date " + std::string(rest_.substr(0, kIsoDateLength)));
      case IsoDateShape::Day: break;
    }
    rest_.remove_prefix(kIsoDateLength);
    return day;
  }

  bool Take(std::string_view what) {
    if (!rest_.starts_with(what)) return false;
    rest_.remove_prefix(what.size());
    return true;
  }

  std::string_view Rest() const { return rest_; }

private:
  std::string_view rest_;
};

// The next line and what follows it: a line ends at CR, LF or CRLF alike.
std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  // For "a\r\nb", end is 1 and next moves from 2 to 3, so the LF is not read as a second, empty
  // line; a lone CR or LF advances by one.
  if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return line;
}

}  // namespace

void ReadDateList(std::string_view text, std::int32_t firstYear,
                  std::int32_t lastYear, std::size_t source, MarkBudget& budget, MarksWarnings& warnings,
                  std::vector<MarkedSpan>& spans) {
  // Counts every line, blank and comment ones too, so a warning names the line as the file numbers
  // it.
  std::size_t number = 0;
  while (!text.empty()) {
    std::string_view line = TakeLine(text);
    ++number;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;

    LineReader reader(line);
    MarkedSpan span;
    span.source = source;
    try {
      span.first = span.last = reader.Date();
      if (reader.Take("..")) {
        span.last = reader.Date();
        // Equal dates pass: "2026-04-25..2026-04-25" is a one-day span.
        if (span.last < span.first) LineReader::Fail("the span ends before it starts");
      }
      // "2026-04-25x" is refused, while a date with nothing after it is kept with empty text.
      if (!reader.Rest().empty() && !IsBlank(reader.Rest().front()))
        LineReader::Fail("expected a blank between the date and the text");
    } catch (const BadLine& bad) {
      warnings.SkippedLine(number, bad.why);
      continue;
    }
    span.text = OneLineText(reader.Rest());
    if (static_cast<int>(span.last.year()) < firstYear || static_cast<int>(span.first.year()) > lastYear) continue;
    // Only entries in the years read spend the budget; those outside cost nothing.
    budget.Spend();
    spans.push_back(std::move(span));
  }
}
