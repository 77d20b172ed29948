// The plain date list and the file reading every marks file goes through:
// what a line means, which lines are faults and how they are named, which
// entries a range of years keeps, and the file-level failures with their
// real causes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"

namespace {

CalendarDay Day(int y, int m, int d) { return *MakeCalendarDay(y, m, d); }

std::vector<MarkedSpan> Read(std::string_view text, int firstYear = 2026, int lastYear = 2026,
                             const MarksReading& reading = {}) {
  return ReadMarksText(text, "dates.txt", firstYear, lastYear, 3, reading);
}

// The warnings a reading passes on, and the reading that passes them.
struct Warnings {
  std::vector<std::string> lines;
  MarksReading reading;
  explicit Warnings(bool strict = false) {
    reading.strict = strict;
    reading.warn = [this](const std::string& line) { lines.push_back(line); };
  }
};

std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const MarksError& e) {
    return e.what();
  }
  return "(no error)";
}

// A scratch directory removed with everything in it.
class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "anoteca-marks-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

}  // namespace

TEST(DateList, IsoTextAndLegendDate) {
  EXPECT_EQ(IsoText(Day(2026, 4, 25)), "2026-04-25");
  EXPECT_EQ(IsoText(Day(33, 4, 3)), "0033-04-03");
  EXPECT_EQ(LegendDate(MarkedSpan{Day(2026, 4, 25), Day(2026, 4, 25), "", 0}), "2026-04-25");
  EXPECT_EQ(LegendDate(MarkedSpan{Day(2026, 8, 3), Day(2026, 8, 14), "", 0}), "2026-08-03..2026-08-14");
}

// Every shape a line may take, with comments and blank lines, a byte order
// mark, CRLF ends and text that needs cleaning, in one file.
TEST(DateList, ReadsEveryShapeOfLine) {
  const std::string text =
      "\xEF\xBB\xBF# holidays of the team\r\n"
      "2026-04-25 Dia da Liberdade\r\n"
      "\r\n"
      "   \t\n"
      "  # an indented comment\n"
      "2026-08-03..2026-08-14   Férias no Algarve  \n"
      "2026-12-31\n"
      "2026-05-01\tRelease #3 # not a comment\n"
      "2026-06-10 tab\there\x01" "and a bell\n"
      "\t2026-01-02 indented";
  const std::vector<MarkedSpan> expected = {
      {Day(2026, 1, 2), Day(2026, 1, 2), "indented", 3},
      {Day(2026, 4, 25), Day(2026, 4, 25), "Dia da Liberdade", 3},
      {Day(2026, 5, 1), Day(2026, 5, 1), "Release #3 # not a comment", 3},
      {Day(2026, 6, 10), Day(2026, 6, 10), "tab here and a bell", 3},
      {Day(2026, 8, 3), Day(2026, 8, 14), "Férias no Algarve", 3},
      {Day(2026, 12, 31), Day(2026, 12, 31), "", 3},
  };
  EXPECT_EQ(Read(text), expected);
}

// Spans touching the years read are kept whole; others are dropped; order
// is by first day, then last day, then the file's order.
TEST(DateList, KeepsWholeSpansThatTouchTheYearsInDateOrder) {
  const std::string text =
      "2026-03-01 second of the same day\n"
      "2025-12-24..2026-01-06 Christmas holidays\n"
      "2025-12-31 last year\n"
      "2027-01-01 next year\n"
      "2026-03-01..2026-03-02 longer\n"
      "2026-03-01 first of the same day\n"
      "2026-12-31..2027-01-01 New Year's Eve\n";
  std::vector<std::string> texts;
  for (const MarkedSpan& span : Read(text)) texts.push_back(LegendDate(span) + " " + span.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"2025-12-24..2026-01-06 Christmas holidays",
                                             "2026-03-01 second of the same day",
                                             "2026-03-01 first of the same day",
                                             "2026-03-01..2026-03-02 longer",
                                             "2026-12-31..2027-01-01 New Year's Eve"}));
  EXPECT_EQ(Read(text, 2025, 2027).size(), 7u);
  EXPECT_EQ(Read(text, 1, 9999).size(), 7u);
  EXPECT_TRUE(Read(text, 2028, 2030).empty());
}

// A line that is not a date is skipped with a warning naming it and the
// other lines are read; read strictly, it is the file's error. Text that is
// not UTF-8 is no date list at all: an error either way.
TEST(DateList, SkipsABadLineWithAWarningOrFailsOnItStrictly) {
  struct Case {
    std::string line, why;
  };
  const Case cases[] = {
      {"26-04-25 short year", "expected a date YYYY-MM-DD"},
      {"2026/04/25 slashes", "expected a date YYYY-MM-DD"},
      {"Christmas 2026-12-25", "expected a date YYYY-MM-DD"},
      {"2026-4-25 one-digit month", "expected a date YYYY-MM-DD"},
      {"2026-02-29 not a leap year", "no such date 2026-02-29"},
      {"2026-13-01", "no such date 2026-13-01"},
      {"0000-01-01 year zero", "no such date 0000-01-01"},
      {"2026-04-25Liberdade", "expected a blank between the date and the text"},
      {"2026-08-14..2026-08-03 backwards", "the span ends before it starts"},
      {"2026-08-03.. open span", "expected a date YYYY-MM-DD"},
      {"2026-08-03..2026-08-3x", "expected a date YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    const std::string text = "# fine\n\n" + c.line + "\n2026-04-25 Liberdade\n";
    Warnings liberal;
    const std::vector<MarkedSpan> spans = Read(text, 2026, 2026, liberal.reading);
    ASSERT_EQ(spans.size(), 1u) << c.line;
    EXPECT_EQ(spans[0].text, "Liberdade");
    EXPECT_EQ(liberal.lines, std::vector<std::string>{"dates.txt:3: line skipped: " + c.why}) << c.line;
    Warnings strict(true);
    EXPECT_EQ(ErrorOf([&] { Read(text, 2026, 2026, strict.reading); }), "dates.txt:3: " + c.why) << c.line;
  }
  const std::string notText[][2] = {
      {"2026-01-01 ok\r\n2026-01-02 caf\xE9\r\n", "dates.txt:2: not UTF-8 text"},
      {"2026-01-01 \xC0\xAF overlong slash\n", "dates.txt:1: not UTF-8 text"},
      {"2026-01-01 \xED\xA0\x80 surrogate\n", "dates.txt:1: not UTF-8 text"},
  };
  for (const auto& entry : notText) {
    const std::string& text = entry[0];
    EXPECT_EQ(ErrorOf([&] { Read(text); }), entry[1]) << text;
  }
}

// A file of many bad lines says so in a few lines and a count.
TEST(DateList, ShowsAFewWarningsThenCountsTheRest) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "not a date\n";
  text += "2026-04-25 Liberdade\n";
  Warnings warnings;
  EXPECT_EQ(Read(text, 2026, 2026, warnings.reading).size(), 1u);
  ASSERT_EQ(warnings.lines.size(), kShownWarningsPerFile + 1);
  EXPECT_EQ(warnings.lines.front(), "dates.txt:1: line skipped: expected a date YYYY-MM-DD");
  EXPECT_EQ(warnings.lines.back(), "dates.txt: 4 more warnings (9 in all)");
}

// Old Mac files end lines with CR alone; CR, LF and CRLF read alike, and the
// line numbers in warnings count each.
TEST(DateList, ReadsEveryKindOfLineEnd) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string text = std::string("2026-04-25 Liberdade") + end + "bad" + end + "2026-05-01 Trabalhador" + end +
                             end + "2026-06-10 Portugal";
    Warnings warnings;
    std::vector<std::string> texts;
    for (const MarkedSpan& span : Read(text, 2026, 2026, warnings.reading)) texts.push_back(span.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Liberdade", "Trabalhador", "Portugal"})) << "line end " << int(end[0]);
    EXPECT_EQ(warnings.lines, std::vector<std::string>{"dates.txt:2: line skipped: expected a date YYYY-MM-DD"});
  }
}

TEST(DateList, BoundsHowManyMarksAYearMayHold) {
  std::string text;
  for (std::size_t i = 0; i <= kMaxMarksPerYear; ++i) text += "2026-01-01 x\n";
  EXPECT_EQ(ErrorOf([&] { Read(text); }),
            "dates.txt: more than 100000 marks a year; a marks file may not hold more");
  // Two years read allow twice as many, and entries outside them cost nothing.
  EXPECT_EQ(Read(text, 2026, 2027).size(), kMaxMarksPerYear + 1);
  EXPECT_TRUE(Read(text, 2027, 2027).empty());
}

TEST(MarksFile, ReadsAFileAndReportsTheRealCauseOfAFailure) {
  const ScratchDir dir;
  const std::string good = dir.Write("good.txt", "2026-04-25 Dia da Liberdade\n");
  EXPECT_EQ(ReadMarksFile(good, 2026, 2026, 1),
            (std::vector<MarkedSpan>{{Day(2026, 4, 25), Day(2026, 4, 25), "Dia da Liberdade", 1}}));

  const std::string missing = dir.Path("missing.txt");
  EXPECT_EQ(ErrorOf([&] { ReadMarksFile(missing, 2026, 2026, 0); }), missing + ": No such file or directory");
  EXPECT_EQ(ErrorOf([&] { ReadMarksFile(dir.Path(""), 2026, 2026, 0); }), dir.Path("") + ": Is a directory");

  // Just over the limit, without writing 16 MiB: a sparse file.
  const std::string big = dir.Write("big.txt", "");
  std::filesystem::resize_file(big, kMaxMarksFileBytes + 1);
  EXPECT_EQ(ErrorOf([&] { ReadMarksFile(big, 2026, 2026, 0); }),
            big + ": larger than 16 MiB, the most a marks file may hold");

  if (::geteuid() != 0) {  // root reads anything
    const std::string locked = dir.Write("locked.txt", "2026-01-01 x\n");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(ErrorOf([&] { ReadMarksFile(locked, 2026, 2026, 0); }), locked + ": Permission denied");
  }
}
