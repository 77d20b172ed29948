// A marks file of any bytes, read both as a date list and as iCalendar, both
// liberally and strictly: either it reads, giving well-formed spans in date
// order that touch the years read and warnings of one line each naming the
// file, or it fails with a MarksError naming the file; never a crash, a hang
// or anything else thrown. Small step budgets keep each input quick, so the
// per-input time limit catches a loop that escapes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "marks/MarkText.h"
#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string Alias(std::string_view name) { return name == "W. Europe Standard Time" ? "Europe/Berlin" : ""; }

void Check(std::string_view text, const std::string& name, std::int32_t first, std::int32_t last, bool strict) {
  std::vector<std::string> warnings;
  MarksReading reading;
  reading.strict = strict;
  reading.zoneAlias = Alias;
  reading.warn = [&](const std::string& line) { warnings.push_back(line); };
  reading.stepsPerRule = 20'000;
  reading.stepsPerFile = 60'000;
  std::vector<MarkedSpan> spans;
  try {
    spans = ReadMarksText(text, name, first, last, 7, reading);
  } catch (const MarksError& e) {
    const std::string_view message = e.what();
    FUZZ_CHECK(message.starts_with(name + ":"));
    FUZZ_CHECK(message.find('\n') == std::string_view::npos);
    return;
  }
  FUZZ_CHECK(!strict || warnings.empty());
  FUZZ_CHECK(warnings.size() <= kShownWarningsPerFile + 1);
  for (const std::string& line : warnings) {
    FUZZ_CHECK(std::string_view(line).starts_with(name + ":"));
    FUZZ_CHECK(FindInvalidUtf8(line) == std::string_view::npos);
    FUZZ_CHECK(OneLineText(line) == line);
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const MarkedSpan& span = spans[i];
    FUZZ_CHECK(span.first <= span.last);
    FUZZ_CHECK(static_cast<int>(span.last.year()) >= first && static_cast<int>(span.first.year()) <= last);
    FUZZ_CHECK(span.source == 7);
    FUZZ_CHECK(FindInvalidUtf8(span.text) == std::string_view::npos);
    FUZZ_CHECK(OneLineText(span.text) == span.text);
    FUZZ_CHECK(span.text.size() <= kMaxMarkTextBytes + 3);
    if (i > 0) FUZZ_CHECK(spans[i - 1].first <= span.first);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the years read (one year, or a few around it) and
  // whether the reading is strict.
  const std::int32_t first = 2020 + (data[0] & 0x0F);
  const std::int32_t last = first + ((data[0] >> 4) & 0x03);
  const bool strict = (data[0] & 0x40) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Check(text, "fuzz.txt", first, last, strict);
  Check(text, "fuzz.ics", first, last, strict);
  return 0;
}
