// iCalendar files read through libical: the files under tests/data/marks
// against a second, independent expansion by python3-icalendar and
// python3-dateutil (tests/marks/expand_ics.py) for viewers in several time
// zones and ranges of years; then what a file may not do, each with its one
// line of error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"

namespace {

// Sets the process's time zone for one scope, as a viewer in that zone has it.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (old_.empty()) ::unsetenv("TZ");
    else ::setenv("TZ", old_.c_str(), 1);
    ::tzset();
  }

private:
  std::string old_;
};

std::vector<std::string> Ours(const std::string& file, int first, int last) {
  std::vector<std::string> lines;
  for (const MarkedSpan& span : ReadMarksFile(file, first, last, 0)) {
    std::string line = LegendDate(span);
    if (!span.text.empty()) line += " " + span.text;
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> Outside(const std::string& file, const char* zone, int first, int last) {
  const std::string command = std::string("TZ=") + zone + " /usr/bin/python3 " ANOTECA_SOURCE_DIR
                              "/tests/marks/expand_ics.py " + file + " " + std::to_string(first) + " " +
                              std::to_string(last);
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return lines;
  }
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.push_back(text);
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return lines;
}

std::string ErrorOf(std::string_view text, const std::string& name = "cal.ics") {
  try {
    ReadMarksText(text, name, 2026, 2026, 0);
  } catch (const MarksError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//PT\r\n" + events + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines) {
  return "BEGIN:VEVENT\r\nUID:x@anoteca.test\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

}  // namespace

// The two readings agree exactly on every file, zone and range below (the
// expansion script attaches each time a rule yields to its zone anew, as
// python3-icalendar's fixed-offset zones would otherwise miss clock changes).
TEST(ICalendarMarks, AgreesWithAnIndependentExpansion) {
  const char* files[] = {"all-day.ics", "timed.ics", "repeating.ics"};
  // Lisbon and Sao Paulo change clocks in opposite seasons; Kiritimati
  // (+14) and Pago Pago (-11) move instants across the date line.
  const char* zones[] = {"Europe/Lisbon", "America/Sao_Paulo", "Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"};
  struct Years {
    int first, last;
  };
  const Years ranges[] = {{2026, 2026}, {1999, 1999}, {2020, 2030}};
  for (const char* file : files) {
    const std::string path = std::string(ANOTECA_SOURCE_DIR "/tests/data/marks/") + file;
    for (const char* zone : zones) {
      const ScopedTimeZone viewer(zone);
      for (const Years& years : ranges) {
        const std::vector<std::string> ours = Ours(path, years.first, years.last);
        EXPECT_EQ(ours, Outside(path, zone, years.first, years.last))
            << file << " in " << zone << ", " << years.first << ".." << years.last;
        if (years.first == 2026) {
          EXPECT_FALSE(ours.empty()) << file;
        }
      }
    }
  }
}

// A few results written out, so that a fault shared by both readings shows.
TEST(ICalendarMarks, KnownPlacesOnTheSheet) {
  const ScopedTimeZone viewer("Europe/Lisbon");
  const std::string dir = ANOTECA_SOURCE_DIR "/tests/data/marks/";
  const std::vector<std::string> allDay = Ours(dir + "all-day.ics", 2026, 2026);
  for (const char* expected :
       {"2026-08-03..2026-08-14 Férias no Algarve", "2026-06-10 No end: one day",
        "2026-09-28..2026-09-30 Three days by duration", "2026-12-28..2027-01-04 Across the new year",
        "2026-07-14 A summary folded across two lines, with a comma and a new line"})
    EXPECT_NE(std::find(allDay.begin(), allDay.end(), expected), allDay.end()) << expected;
  const std::vector<std::string> timed = Ours(dir + "timed.ics", 2026, 2026);
  for (const char* expected : {"2026-05-02 Brasilia evening", "2026-05-31 Tokyo morning",
                               "2026-08-20 Floating: ends at midnight",
                               "2026-07-15..2026-07-16 Past midnight in Lisbon summer time"})
    EXPECT_NE(std::find(timed.begin(), timed.end(), expected), timed.end()) << expected;
  const std::vector<std::string> repeating = Ours(dir + "repeating.ics", 2026, 2026);
  const auto count = [&](const std::string& line) { return std::count(repeating.begin(), repeating.end(), line); };
  EXPECT_EQ(count("2026-01-15 Standup"), 0);  // EXDATE
  EXPECT_EQ(count("2026-02-02 Standup"), 0);  // moved to the 3rd
  EXPECT_EQ(count("2026-02-03 Standup (moved)"), 1);
  EXPECT_EQ(count("2026-02-05 Standup"), 0);  // cancelled
  EXPECT_EQ(count("2026-06-12 Birthday since 1985"), 1);
}

TEST(ICalendarMarks, TellsTheFormatByNameOrByContent) {
  const std::string calendar = Calendar(Event("DTSTART;VALUE=DATE:20260425\r\nSUMMARY:Liberdade\r\n"));
  for (const char* name : {"cal.ics", "cal.ICS", "calendar.txt"}) {
    const std::vector<MarkedSpan> spans = ReadMarksText(calendar, name, 2026, 2026, 0);
    ASSERT_EQ(spans.size(), 1u) << name;
    EXPECT_EQ(spans[0].text, "Liberdade");
  }
  // With a byte order mark and blank lines before it, too.
  EXPECT_EQ(ReadMarksText("\xEF\xBB\xBF\r\n" + calendar, "cal", 2026, 2026, 0).size(), 1u);
  // A date list named .ics is read as iCalendar, and says so.
  EXPECT_EQ(ErrorOf("2026-04-25 Liberdade\n"), "cal.ics: libical reads no calendar from it");
}

TEST(ICalendarMarks, NamesWhatItCannotRead) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260425\r\n", "cal.ics: libical reads no calendar from it"},
      {Calendar(Event("DTSTART:20260425T100000\r\nRRULE:FREQ=SOMETIMES\r\n")),
       "cal.ics: libical rejects it: Can't parse as RECUR value in RRULE property. Removing entire property: "
       "FREQ=SOMETIMES"},
      {Calendar(Event("SUMMARY:No start\r\n")), "cal.ics: event \"No start\" has no start (DTSTART)"},
      {Calendar(Event("DTSTART;TZID=Mars/Olympus_Mons:20260425T100000\r\nSUMMARY:Far\r\n")),
       "cal.ics: event \"Far\" names an unknown time zone \"Mars/Olympus_Mons\""},
      // A zone name is never a path: libical would open it as a file.
      {Calendar(Event("DTSTART;TZID=../../../../dev/stdin:20260425T100000\r\nSUMMARY:Path\r\n")),
       "cal.ics: event \"Path\" names an unknown time zone \"../../../../dev/stdin\""},
      {Calendar(Event("DTSTART:20260425T100000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Never\r\n")),
       "cal.ics: event \"Never\" has a repeat rule (RRULE) libical cannot expand"},
      {Calendar("BEGIN:VTIMEZONE\r\nTZID:Fast\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                "TZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=SECONDLY\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n" +
                Event("DTSTART;TZID=Fast:20260425T100000\r\nSUMMARY:Spin\r\n")),
       "cal.ics: event \"Spin\" uses the time zone \"Fast\", which changes more often than yearly"},
      {Calendar(Event("DTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Tick\r\n")),
       "cal.ics: more than 100000 event occurrences a year; a marks file may not hold more"},
      {Calendar(Event(std::string("DTSTART;VALUE=DATE:20260425\r\nSUMMARY:a\0b\r\n", 42))),
       "cal.ics: a NUL byte in an iCalendar file"},
      {"BEGIN:VCALENDAR\r\nSUMMARY:caf\xE9\r\nEND:VCALENDAR\r\n", "cal.ics:2: not UTF-8 text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

// A rule that started long ago costs only what it yields in the years read,
// and one that ends before them costs nothing, however often it repeated.
TEST(ICalendarMarks, OldRulesCostOnlyTheYearsRead) {
  const std::string hourly = Calendar(Event("DTSTART:19000101T000000Z\r\nRRULE:FREQ=HOURLY\r\nSUMMARY:h\r\n") +
                                      Event("DTSTART:19000101T000000Z\r\nRRULE:FREQ=MINUTELY;UNTIL=19991231T000000Z\r\n"
                                            "SUMMARY:m\r\n"));
  const ScopedTimeZone viewer("UTC");
  EXPECT_EQ(ReadMarksText(hourly, "cal.ics", 2026, 2026, 0).size(), 365u * 24u);
}
