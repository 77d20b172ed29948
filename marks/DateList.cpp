#include "marks/DateList.h"

#include <optional>

#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksError.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class LineReader final {
public:
  LineReader(std::string_view line, const std::string& name, std::size_t number)
      : rest_(line), name_(name), number_(number) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw MarksError(name_ + ":" + std::to_string(number_) + ": " + why);
  }

  // YYYY-MM-DD exactly: four, two and two digits.
  CalendarDay Date() {
    static constexpr std::string_view kShape = "dddd-dd-dd";
    if (rest_.size() < kShape.size()) Fail("expected a date YYYY-MM-DD");
    for (std::size_t i = 0; i < kShape.size(); ++i) {
      const bool fits = kShape[i] == 'd' ? IsDigit(rest_[i]) : rest_[i] == '-';
      if (!fits) Fail("expected a date YYYY-MM-DD");
    }
    const auto number = [&](std::size_t at, std::size_t length) {
      std::int64_t value = 0;
      for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (rest_[i] - '0');
      return value;
    };
    const std::string_view written = rest_.substr(0, kShape.size());
    const std::optional<CalendarDay> day = MakeCalendarDay(number(0, 4), number(5, 2), number(8, 2));
    if (!day) Fail("no such date " + std::string(written));
    rest_.remove_prefix(kShape.size());
    return *day;
  }

  bool Take(std::string_view what) {
    if (!rest_.starts_with(what)) return false;
    rest_.remove_prefix(what.size());
    return true;
  }

  std::string_view Rest() const { return rest_; }

private:
  std::string_view rest_;
  const std::string& name_;
  std::size_t number_;
};

}  // namespace

void ReadDateList(std::string_view text, const std::string& name, std::int32_t firstYear,
                  std::int32_t lastYear, std::size_t source, MarkBudget& budget,
                  std::vector<MarkedSpan>& spans) {
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;

    LineReader reader(line, name, number);
    MarkedSpan span;
    span.source = source;
    span.first = span.last = reader.Date();
    if (reader.Take("..")) {
      span.last = reader.Date();
      if (span.last < span.first) reader.Fail("the span ends before it starts");
    }
    if (!reader.Rest().empty() && !IsBlank(reader.Rest().front()))
      reader.Fail("expected a blank between the date and the text");
    span.text = OneLineText(reader.Rest());
    if (span.last.year < firstYear || span.first.year > lastYear) continue;
    budget.Spend();
    spans.push_back(std::move(span));
  }
}
