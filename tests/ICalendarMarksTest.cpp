// iCalendar files read through libical: the files under tests/data/marks
// against a second, independent expansion by python3-icalendar and
// python3-dateutil (tests/marks/expand_ics.py) for viewers in several time
// zones and ranges of years: its golden lines in tests/data/oracle, and the
// script asked again under the "oracle" label; each file is written from the
// standard or from a habit of the programs that export calendars (empty
// texts, Windows zone names, stored libical notes, prefixed zone names,
// overrides for this and every later instance, several calendars in one
// file, scheduling replies). Then the events that cannot be placed, each
// skipped with its one line of warning (the error, read strictly), the
// budgets that bound a file's work, and what is no calendar at all.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "marks/ICalendarMarks.h"
#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "marks/MarksWarnings.h"
#include "platform/Dates.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

// Windows zone names as a platform would name them in IANA's terms: the
// program's own table comes from Qt (tested with the tools); this stand-in
// keeps the marks library's tests free of it.
std::string TestZoneAlias(std::string_view name) {
  if (name == "W. Europe Standard Time") return "Europe/Berlin";
  if (name == "Tokyo Standard Time") return "Asia/Tokyo";
  return "";
}

// The warnings a reading passes on, and the reading that passes them.
struct Warnings {
  std::vector<std::string> lines;
  MarksReading reading;
  explicit Warnings(bool strict = false) {
    reading.strict = strict;
    reading.zoneAlias = TestZoneAlias;
    reading.warn = [this](const std::string& line) { lines.push_back(line); };
  }
};

std::vector<std::string> Ours(const std::string& file, int first, int last) {
  std::vector<std::string> lines;
  Warnings warnings;
  for (const MarkedSpan& span : ReadMarksFile(file, first, last, 0, warnings.reading)) {
    std::string line = LegendDate(span);
    if (!span.text.empty()) line += " " + span.text;
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(warnings.lines, std::vector<std::string>{}) << file;
  return lines;
}

// The legend lines of a text read liberally, and its warnings.
std::vector<std::string> Legend(std::string_view text, Warnings& warnings, int first = 2026, int last = 2026) {
  std::vector<std::string> lines;
  for (const MarkedSpan& span : ReadMarksText(text, "cal.ics", first, last, 0, warnings.reading))
    lines.push_back(LegendDate(span) + (span.text.empty() ? "" : " " + span.text));
  return lines;
}

// One viewer's reading of a file by the independent expansion: the zone, the
// years, and the sorted lines it printed.
struct View {
  std::string zone;
  int first = 0, last = 0;
  std::vector<std::string> lines;
};

// The views in expand_ics.py's lines: each after its "== ZONE FIRST LAST".
std::vector<View> ReadViews(std::FILE* input, const std::string& source) {
  std::vector<View> views;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, input) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("== ", 0) == 0) {
      std::istringstream fields(line.substr(3));
      View view;
      if (!(fields >> view.zone >> view.first >> view.last)) ADD_FAILURE() << source << ": " << line;
      views.push_back(view);
    } else if (views.empty()) {
      ADD_FAILURE() << source << ": a line before any view: " << line;
    } else {
      views.back().lines.push_back(line);
    }
  }
  return views;
}

const char* const kMarksDir = ANOTECA_SOURCE_DIR "/tests/data/marks/";

// The golden lines tests/marks/ics_golden.sh wrote for a file.
std::vector<View> GoldenViews(const std::string& name) {
  const std::string path = ANOTECA_SOURCE_DIR "/tests/data/oracle/ics-" + name + ".txt";
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path << " (tests/marks/ics_golden.sh writes it)";
    return {};
  }
  return ReadViews(file.get(), path);
}

// The same views asked of the expansion script again, in one run.
std::vector<View> LiveViews(const std::string& name, const std::vector<View>& asked) {
  std::string command = "/usr/bin/python3 " ANOTECA_SOURCE_DIR "/tests/marks/expand_ics.py " +
                        std::string(kMarksDir) + name + ".ics";
  for (const View& view : asked)
    command += " " + view.zone + ":" + std::to_string(view.first) + ":" + std::to_string(view.last);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::vector<View> views = ReadViews(pipe, command);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return views;
}

// Every view of a file read by us in its zone and years, against `theirs`.
void ExpectSameReading(const std::string& name, const std::vector<View>& theirs) {
  for (const View& view : theirs) {
    const ScopedTimeZone viewer(view.zone.c_str());
    const std::vector<std::string> ours = Ours(kMarksDir + name + ".ics", view.first, view.last);
    EXPECT_EQ(ours, view.lines) << name << " in " << view.zone << ", " << view.first << ".." << view.last;
    if (view.first == 2026) {
      EXPECT_FALSE(ours.empty()) << name;
    }
  }
}

// The files written from the standard span years and rules: the golden lines
// hold three ranges of years for each of the five zones; the files of
// exporters' habits hold 2026's dates, one range each.
struct Fixture {
  const char* name;
  std::size_t views;
};
const Fixture kFixtures[] = {{"all-day", 15},        {"timed", 15},          {"repeating", 15},
                             {"google-export", 5},   {"outlook-export", 5},  {"stored-errors", 5},
                             {"this-and-future", 5}, {"reply", 5}};

std::string ErrorOf(std::string_view text, const std::string& name = "cal.ics", int year = 2026,
                    const MarksReading& reading = {}) {
  try {
    ReadMarksText(text, name, year, year, 0, reading);
  } catch (const MarksError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//PT\r\n" + events + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines, const std::string& uid = "x@anoteca.test") {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// An event every test file carries beside its broken one: drawn whatever
// else the file holds.
const std::string kGoodEvent = Event("DTSTART;VALUE=DATE:20260425\r\nSUMMARY:Liberdade\r\n", "good@anoteca.test");

}  // namespace

// The two readings agree exactly on every file, zone and range in the golden
// lines (the expansion script attaches each time a rule yields to its zone
// anew, as python3-icalendar's fixed-offset zones would otherwise miss clock
// changes).
TEST(ICalendarMarks, AgreesWithAnIndependentExpansion) {
  for (const Fixture& fixture : kFixtures) {
    const std::vector<View> golden = GoldenViews(fixture.name);
    std::set<std::string> zones;
    for (const View& view : golden) zones.insert(view.zone);
    EXPECT_EQ(golden.size(), fixture.views) << fixture.name << ": run tests/marks/ics_golden.sh";
    EXPECT_EQ(zones.size(), 5u) << fixture.name;
    ExpectSameReading(fixture.name, golden);
  }
}

// The same, with the expansion script asked again: the golden lines' views,
// one run of it a file.
TEST(ICalendarMarks, AgreesWithTheExpansionScriptAskedAgain) {
  if (std::getenv("ANOTECA_ORACLE") == nullptr) GTEST_SKIP() << "the live oracle runs under the oracle label";
  if (std::system("/usr/bin/python3 -c 'import dateutil, icalendar, pytz' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-icalendar and python3-dateutil are not installed";
  for (const Fixture& fixture : kFixtures) {
    const std::vector<View> live = LiveViews(fixture.name, GoldenViews(fixture.name));
    EXPECT_EQ(live.size(), fixture.views) << fixture.name;
    ExpectSameReading(fixture.name, live);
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

  // 23:00 floating in a calendar kept in Sao Paulo is 02:00 the next day in
  // Lisbon; the all-day Monday that Exchange names by its midnight in Berlin
  // leaves its Monday.
  const std::vector<std::string> google = Ours(dir + "google-export.ics", 2026, 2026);
  EXPECT_NE(std::find(google.begin(), google.end(), "2026-03-03 Floating late call, read in the calendar's zone"),
            google.end());
  const std::vector<std::string> outlook = Ours(dir + "outlook-export.ics", 2026, 2026);
  EXPECT_EQ(std::count(outlook.begin(), outlook.end(), "2026-04-20 All-day Mondays"), 0);
  EXPECT_EQ(std::count(outlook.begin(), outlook.end(), "2026-04-22 All-day Monday moved to Wednesday"), 1);
  const std::vector<std::string> future = Ours(dir + "this-and-future.ics", 2026, 2026);
  for (const char* expected :
       {"2026-03-09 Weekly review", "2026-03-17..2026-03-18 Weekly review (Tuesday nights from now on)",
        "2026-04-21..2026-04-22 Weekly review (Tuesday nights from now on)", "2026-07-01 Month start",
        "2026-11-03..2026-11-04 Month start, two days, from August", "2026-11-11 From the second calendar"})
    EXPECT_NE(std::find(future.begin(), future.end(), expected), future.end()) << expected;
  EXPECT_EQ(std::count(future.begin(), future.end(), "2026-03-23 Weekly review"), 0);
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
  EXPECT_EQ(ErrorOf("2026-04-25 Liberdade\n"), "cal.ics: no calendar can be read from it");
}

// Each event that cannot be placed is skipped with one warning naming it,
// the file's other event is drawn; read strictly, the same fault is the
// file's error.
TEST(ICalendarMarks, SkipsAnEventThatCannotBePlaced) {
  struct Case {
    std::string event, warning;
  };
  const std::string fastZone =
      "BEGIN:VTIMEZONE\r\nTZID:Fast\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
      "TZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYSECOND=1,2,3\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  const Case cases[] = {
      {Event("DTSTART:20260425T100000\r\nRRULE:FREQ=SOMETIMES\r\nSUMMARY:Rule\r\n"),
       "cal.ics: event \"Rule\" (x@anoteca.test) skipped: has a RRULE that cannot be read (\"FREQ=SOMETIMES\")"},
      {Event("DTSTART:soon\r\nSUMMARY:Soon\r\n"),
       "cal.ics: event \"Soon\" (x@anoteca.test) skipped: has a DTSTART that cannot be read (\"soon\")"},
      {Event("SUMMARY:No start\r\n"), "cal.ics: event \"No start\" (x@anoteca.test) skipped: has no start (DTSTART)"},
      {fastZone + Event("DTSTART;TZID=Fast:20260425T100000\r\nSUMMARY:Spin\r\n"),
       "cal.ics: event \"Spin\" (x@anoteca.test) skipped: uses the time zone \"Fast\", which changes more often "
       "than yearly"},
      // Dates that cannot exist are not moved to another day.
      {Event("DTSTART;VALUE=DATE:20260230\r\nSUMMARY:Feb 30\r\n"),
       "cal.ics: event \"Feb 30\" (x@anoteca.test) skipped: has a date that cannot exist (DTSTART 20260230)"},
      {Event("DTSTART:20260425T250000\r\nSUMMARY:Hour 25\r\n"),
       "cal.ics: event \"Hour 25\" (x@anoteca.test) skipped: has a date that cannot exist (DTSTART 20260425T250000)"},
      {Event("DTSTART;VALUE=DATE:20261301\r\nSUMMARY:Month 13\r\n"),
       "cal.ics: event \"Month 13\" (x@anoteca.test) skipped: has a date that cannot exist (DTSTART 20261301)"},
      {Event("DTSTART;VALUE=DATE:20260401\r\nEXDATE;VALUE=DATE:20260431\r\nSUMMARY:Exdate\r\n"),
       "cal.ics: event \"Exdate\" (x@anoteca.test) skipped: has a date that cannot exist (EXDATE 20260431)"},
      {Event("DTSTART:20260425T100000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Never\r\n"),
       "cal.ics: event \"Never\" (x@anoteca.test) skipped: has a repeat rule (RRULE) whose dates cannot be worked "
       "out"},
      {Event("DTSTART:20260425T100000\r\nRRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Never hourly\r\n"),
       "cal.ics: event \"Never hourly\" (x@anoteca.test) skipped: has a repeat rule (RRULE) that meets no date"},
      {Event("DTSTART:20260101T000000Z\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Tick\r\n"),
       "cal.ics: event \"Tick\" (x@anoteca.test) skipped: has a repeat rule (RRULE) by the minute or second on "
       "chosen dates, too costly to expand"},
      {Event("DTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Tick\r\n"),
       "cal.ics: event \"Tick\" (x@anoteca.test) skipped: yields more than 100000 event occurrences a year, more "
       "than a marks file may hold"},
  };
  for (const Case& c : cases) {
    const std::string text = Calendar(c.event + kGoodEvent);
    Warnings liberal;
    EXPECT_EQ(Legend(text, liberal), std::vector<std::string>{"2026-04-25 Liberdade"}) << c.event;
    EXPECT_EQ(liberal.lines, std::vector<std::string>{c.warning}) << c.event;
    // Read strictly: "skipped: " gone, the rest is the error.
    std::string error = c.warning;
    error.erase(error.find("skipped: "), 9);
    EXPECT_EQ(ErrorOf(text, "cal.ics", 2026, Warnings(true).reading), error) << c.event;
  }
}

// What calendar programs write and libical drops is ignored: an empty text,
// an unknown property, a LINK or RELATED-TO;VALUE=UID of RFC 9253, and an
// X-LIC-ERROR another libical program stored; so is a scheduling reply's
// event without a start. None of it is worth a warning.
TEST(ICalendarMarks, IgnoresWhatLibicalDropsAndRepliesWithoutDates) {
  const std::string event = Event(
      "DTSTART;VALUE=DATE:20260601\r\nDESCRIPTION:\r\nLOCATION;LANGUAGE=pt:\r\nSUBCALENDAR-ID:7\r\n"
      "LINK;LINKREL=SOURCE;LABEL=Origin;VALUE=URI:https://anoteca.test/x\r\nRELATED-TO;VALUE=UID:y@anoteca.test\r\n"
      "X-LIC-ERROR;X-LIC-ERRORTYPE=VALUE-PARSE-ERROR:Can't parse as RECUR value in RRULE property.\r\n"
      "SUMMARY:Junho\r\n");
  Warnings warnings;
  EXPECT_EQ(Legend(Calendar(event + kGoodEvent), warnings),
            (std::vector<std::string>{"2026-04-25 Liberdade", "2026-06-01 Junho"}));
  const std::string reply = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nMETHOD:REPLY\r\n" +
                            Event("ATTENDEE;PARTSTAT=ACCEPTED:mailto:ana@anoteca.test\r\n") + kGoodEvent +
                            "END:VCALENDAR\r\n";
  EXPECT_EQ(Legend(reply, warnings), std::vector<std::string>{"2026-04-25 Liberdade"});
  EXPECT_EQ(warnings.lines, std::vector<std::string>{});
  // Read strictly, too.
  EXPECT_EQ(ErrorOf(reply, "cal.ics", 2026, Warnings(true).reading), "(no error)");
}

// A file of many broken events says so in a few lines and a count.
TEST(ICalendarMarks, ShowsAFewWarningsThenCountsTheRest) {
  std::string events;
  for (int i = 0; i < 7; ++i) events += Event("SUMMARY:Broken " + std::to_string(i) + "\r\n", "b" + std::to_string(i));
  Warnings warnings;
  EXPECT_EQ(Legend(Calendar(events + kGoodEvent), warnings), std::vector<std::string>{"2026-04-25 Liberdade"});
  ASSERT_EQ(warnings.lines.size(), kShownWarningsPerFile + 1);
  EXPECT_EQ(warnings.lines.front(), "cal.ics: event \"Broken 0\" (b0) skipped: has no start (DTSTART)");
  EXPECT_EQ(warnings.lines.back(), "cal.ics: 2 more warnings (7 in all)");
  // A summary of any length or control characters makes one short line.
  Warnings long_;
  Legend(Calendar(Event("SUMMARY:" + std::string(5000, 'a') + "\x1b[31m\r\n", "\x07")), long_);
  ASSERT_EQ(long_.lines.size(), 1u);
  EXPECT_LT(long_.lines[0].size(), 200u);
  EXPECT_EQ(long_.lines[0].find('\x1b'), std::string::npos);
}

// Only a text with no calendar in it is the file's error.
TEST(ICalendarMarks, RefusesWhatIsNoCalendar) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"", "cal.ics: no calendar can be read from it"},
      {"2026-04-25 Liberdade\n", "cal.ics: no calendar can be read from it"},
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260425\r\n", "cal.ics: no calendar can be read from it"},
      {"BEGIN:VEVENT\r\nDTSTART:20260425\r\nEND:VEVENT\r\n", "cal.ics: no VCALENDAR in it"},
      {Calendar(Event(std::string("DTSTART;VALUE=DATE:20260425\r\nSUMMARY:a\0b\r\n", 42))),
       "cal.ics: a NUL byte in an iCalendar file"},
      {"BEGIN:VCALENDAR\r\nSUMMARY:caf\xE9\r\nEND:VCALENDAR\r\n", "cal.ics:2: not UTF-8 text"},
      {"BEGIN:VCALENDAR\rVERSION:2.0\rSUMMARY:caf\xE9\rEND:VCALENDAR\r", "cal.ics:3: not UTF-8 text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

// Zone names as programs write them: IANA names behind any prefix, Windows
// names through the platform's table (here a stand-in), and a calendar's
// X-WR-TIMEZONE for its floating times.
TEST(ICalendarMarks, FindsZonesByTheNamesProgramsWrite) {
  const ScopedTimeZone viewer("UTC");
  Warnings warnings;
  const auto startDay = [&](const std::string& tzid) {
    // 00:30 in Berlin or Tokyo is the day before in UTC; read as UTC it is not.
    const std::vector<std::string> legend =
        Legend(Calendar(Event("DTSTART;TZID=" + tzid + ":20260601T003000\r\nSUMMARY:z\r\n")), warnings);
    return legend.empty() ? std::string("(none)") : legend[0];
  };
  for (const char* tzid : {"Europe/Berlin", "/mozilla.org/20050126_1/Europe/Berlin",
                           "/freeassociation.sourceforge.net/Tzfile/Europe/Berlin",
                           "/softwarestudio.org/Olson_20011030_5/Europe/Berlin", "W. Europe Standard Time",
                           "\"W. Europe Standard Time\"", "Tokyo Standard Time"})
    EXPECT_EQ(startDay(tzid), "2026-05-31 z") << tzid;
  EXPECT_EQ(warnings.lines, std::vector<std::string>{});
  // Without the platform's table a Windows name is unknown: its time is
  // read on the viewer's clock, and said.
  Warnings bare;
  bare.reading.zoneAlias = nullptr;
  EXPECT_EQ(Legend(Calendar(Event("DTSTART;TZID=W. Europe Standard Time:20260601T003000\r\nSUMMARY:z\r\n")), bare),
            std::vector<std::string>{"2026-06-01 z"});
  EXPECT_EQ(bare.lines.size(), 1u);

  const auto floating = [&](const std::string& zone) {
    Warnings w;
    const std::vector<std::string> legend =
        Legend("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-TIMEZONE:" + zone + "\r\n" +
                   Event("DTSTART:20260601T003000\r\nSUMMARY:f\r\n") + "END:VCALENDAR\r\n",
               w);
    return std::make_pair(legend, w.lines);
  };
  EXPECT_EQ(floating("Asia/Tokyo").first, std::vector<std::string>{"2026-05-31 f"});
  // An unknown one is said once and the floating time stays the viewer's.
  const auto [legend, lines] = floating("Atlantis/Capital");
  EXPECT_EQ(legend, std::vector<std::string>{"2026-06-01 f"});
  EXPECT_EQ(lines, std::vector<std::string>{"cal.ics: X-WR-TIMEZONE names no known time zone (\"Atlantis/Capital\"): "
                                            "its times without a zone are read on the viewer's clock"});
}

// A rule that started long ago costs only what it yields in the years read,
// and one that ends before them costs nothing, however often it repeated.
// Instances on the same days as the one before add nothing: an hourly event
// marks each day once.
TEST(ICalendarMarks, OldRulesCostOnlyTheYearsRead) {
  const std::string hourly = Calendar(Event("DTSTART:19000101T000000Z\r\nRRULE:FREQ=HOURLY\r\nSUMMARY:h\r\n") +
                                      Event("DTSTART:19000101T000000Z\r\nRRULE:FREQ=MINUTELY;UNTIL=19991231T000000Z\r\n"
                                            "SUMMARY:m\r\n"));
  const ScopedTimeZone viewer("UTC");
  EXPECT_EQ(ReadMarksText(hourly, "cal.ics", 2026, 2026, 0).size(), 365u);
}

// The work a rule may cost is bounded per rule and per file: a rule that
// spends its steps before it reaches the years read is given up with a
// warning, and the file's other events are still drawn. Small budgets here;
// the defaults are the same rules at a larger scale.
TEST(ICalendarMarks, GivesUpARuleThatSpendsItsStepBudget) {
  Warnings warnings;
  warnings.reading.stepsPerRule = 1000;
  warnings.reading.stepsPerFile = 2500;
  // COUNT keeps libical from starting anywhere but at DTSTART: 1,000 days
  // before 2026 are walked one by one.
  const std::string counted = Event("DTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=DAILY;COUNT=5000\r\nSUMMARY:Long\r\n", "c");
  const std::string weekly = Event("DTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:W\r\n", "w");
  EXPECT_EQ(Legend(Calendar(counted + weekly + kGoodEvent), warnings),
            (std::vector<std::string>{"2026-01-05 W", "2026-01-12 W", "2026-01-19 W", "2026-04-25 Liberdade"}));
  EXPECT_EQ(warnings.lines,
            std::vector<std::string>{"cal.ics: event \"Long\" (c) skipped: has a repeat rule (RRULE) that spends its "
                                     "budget of 1000 steps before it ends within the years shown"});
  // Three such rules spend the file's budget; the rules after it are given
  // up at once.
  Warnings file;
  file.reading.stepsPerRule = 1000;
  file.reading.stepsPerFile = 2500;
  std::string many;
  for (int i = 0; i < 4; ++i)
    many += Event("DTSTART;VALUE=DATE:20230101\r\nRRULE:FREQ=DAILY;COUNT=1500\r\nSUMMARY:R" + std::to_string(i) + "\r\n",
                  "r" + std::to_string(i));
  Legend(Calendar(many + weekly + kGoodEvent), file);
  ASSERT_EQ(file.lines.size(), 5u);
  EXPECT_NE(file.lines[2].find("spends what is left of the file's step budget"), std::string::npos) << file.lines[2];
}

// An event far longer than any sheet (a DURATION of millennia) is drawn over
// the years read, not dropped or cut to a day.
TEST(ICalendarMarks, ClampsAHugeDurationToTheYearsRead) {
  const ScopedTimeZone viewer("UTC");
  Warnings warnings;
  EXPECT_EQ(Legend(Calendar(Event("DTSTART;VALUE=DATE:20260301\r\nDURATION:P99999999W\r\nSUMMARY:Forever\r\n") +
                            Event("DTSTART:20260301T100000Z\r\nDURATION:P9999999DT1H\r\nSUMMARY:Timed\r\n", "t")),
                   warnings),
            (std::vector<std::string>{"2026-03-01..2026-12-31 Forever", "2026-03-01..2026-12-31 Timed"}));
  EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

// Years far from today: single events in any drawable year, rules as far
// as libical expands them.
// What each occurrence carries beyond its days, for the views that show an
// event whole and for writing it back: its times, zone, place, UID, the
// RECURRENCE-ID that names it in its series, and its calendar's own name.
TEST(ICalendarMarks, EachOccurrenceKnowsItsEventAndCalendar) {
  const ScopedTimeZone viewer("Europe/Lisbon");
  const std::string calendar =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//test//PT\r\nX-WR-CALNAME:Trabalho\r\n" +
      Event("DTSTART;TZID=Europe/Berlin:20260105T090000\r\nDURATION:PT30M\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
            "SUMMARY:Stand-up\r\nLOCATION:Sala\r\n  2\r\n",
            "standup") +
      Event("RECURRENCE-ID;TZID=Europe/Berlin:20260112T090000\r\nDTSTART;TZID=Europe/Berlin:20260113T100000\r\n"
            "DURATION:PT30M\r\nSUMMARY:Stand-up moved\r\n",
            "standup") +
      Event("DTSTART;VALUE=DATE:20260203\r\nDTEND;VALUE=DATE:20260206\r\nSUMMARY:Feira\r\n", "fair") +
      Event("DTSTART:20260301T233000\r\nDTEND:20260302T003000\r\nSUMMARY:Late\r\n", "late") +
      "END:VCALENDAR\r\n";
  const std::vector<MarkedSpan> spans = ReadMarksText(calendar, "cal.ics", 2026, 2026, 3);
  ASSERT_EQ(spans.size(), 5u);
  struct Expected {
    const char* days;
    const char* text;
    const char* uid;
    std::int64_t start, end;  // 0: all day
    const char* recurrenceId;
    const char* zone;
    const char* location;
  };
  // 2026-01-05 09:00 in Berlin is 08:00 UTC: 1767600000.
  const Expected expected[] = {
      {"2026-01-05", "Stand-up", "standup", 1767600000, 1767600000 + 1800, "20260105T090000", "Europe/Berlin", "Sala 2"},
      {"2026-01-13", "Stand-up moved", "standup", 1767600000 + 8 * 86400 + 3600, 1767600000 + 8 * 86400 + 5400,
       "20260112T090000", "Europe/Berlin", ""},
      {"2026-01-19", "Stand-up", "standup", 1767600000 + 14 * 86400, 1767600000 + 14 * 86400 + 1800, "20260119T090000",
       "Europe/Berlin", "Sala 2"},
      {"2026-02-03..2026-02-05", "Feira", "fair", 0, 0, "", "", ""},
      // No zone: on the viewer's clock, as if it were UTC; it ends the next day.
      {"2026-03-01..2026-03-02", "Late", "late", 1772407800, 1772407800 + 3600, "", "", ""},
  };
  for (std::size_t i = 0; i < spans.size(); ++i) {
    SCOPED_TRACE(expected[i].days);
    const MarkedSpan& span = spans[i];
    EXPECT_EQ(LegendDate(span), expected[i].days);
    EXPECT_EQ(span.text, expected[i].text);
    EXPECT_EQ(span.source, 3u);
    EXPECT_EQ(span.start, expected[i].start);
    EXPECT_EQ(span.end, expected[i].end);
    EXPECT_EQ(RecurrenceIdOf(span), expected[i].recurrenceId);
    ASSERT_NE(span.event, nullptr);
    EXPECT_EQ(span.event->uid, expected[i].uid);
    EXPECT_EQ(span.event->zone, expected[i].zone);
    EXPECT_EQ(span.event->location, expected[i].location);
    EXPECT_EQ(span.event->allDay, expected[i].start == 0);
    EXPECT_EQ(span.event->calendarName, "Trabalho");
    EXPECT_TRUE(span.event->href.empty());
  }
  // The series' occurrences share one description of their event.
  EXPECT_EQ(spans[0].event, spans[2].event);
  EXPECT_TRUE(spans[0].event->repeats);
  EXPECT_TRUE(spans[1].event->isOverride);
  EXPECT_FALSE(spans[3].event->repeats);
  EXPECT_TRUE(spans[4].event->floating);
}

TEST(ICalendarMarks, YearsFarFromToday) {
  const ScopedTimeZone viewer("UTC");
  const std::string calendar =
      Calendar(Event("DTSTART;VALUE=DATE:50000425\r\nSUMMARY:Far\r\n") +
               Event("DTSTART;VALUE=DATE:20260425\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Yearly\r\n") +
               Event("DTSTART:00010101T120000Z\r\nRRULE:FREQ=MONTHLY;COUNT=2\r\nSUMMARY:Early\r\n"));
  Warnings warnings;
  EXPECT_EQ(Legend(calendar, warnings, 2582, 2582), (std::vector<std::string>{"2582-04-25 Yearly"}));
  EXPECT_EQ(Legend(calendar, warnings, 1, 1), (std::vector<std::string>{"0001-01-01 Early", "0001-02-01 Early"}));
  EXPECT_EQ(warnings.lines, std::vector<std::string>{});
  // libical expands no rule past 2582: a rule still running then is skipped
  // with a warning, not marks silently missing; single events still read.
  EXPECT_EQ(Legend(calendar, warnings, 5000, 5000), std::vector<std::string>{"5000-04-25 Far"});
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"cal.ics: event \"Yearly\" (x@anoteca.test) skipped: repeats past "
                                                     "2582, the last year whose repeats can be worked out"});
}

// Shapes that would cost libical the square of their size or a copy of a
// long text per day: empty properties by the hundred thousand are left out
// before libical sees them, a component of too many other lines is refused
// with its line, and a megabyte of summary is kept shortened, once a day.
TEST(ICalendarMarks, BoundsWhatAFileCanCost) {
  const auto withLines = [](const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line;
    return Calendar(Event("DTSTART;VALUE=DATE:20260425\r\n" + lines + "SUMMARY:Liberdade\r\n"));
  };
  Warnings warnings;
  EXPECT_EQ(Legend(withLines("DESCRIPTION:\r\n", 200'000), warnings), std::vector<std::string>{"2026-04-25 Liberdade"});
  // UID, DTSTAMP, DTSTART and SUMMARY make four lines more.
  EXPECT_EQ(ErrorOf(withLines("GEO:nowhere\r\n", 9'997)),
            "cal.ics:10005: more than 10000 lines in one component; a marks file may not hold more");
  EXPECT_EQ(Legend(withLines("GEO:nowhere\r\n", 9'996), warnings), std::vector<std::string>{"2026-04-25 Liberdade"});

  const ScopedTimeZone viewer("UTC");
  const std::string hourly =
      Calendar(Event("DTSTART:20260101T000000Z\r\nRRULE:FREQ=HOURLY\r\nSUMMARY:" + std::string(1 << 20, 'y') + "\r\n"));
  const std::vector<MarkedSpan> spans = ReadMarksText(hourly, "cal.ics", 2026, 2026, 0);
  ASSERT_EQ(spans.size(), 365u);
  EXPECT_EQ(spans[0].text, std::string(kMaxMarkTextBytes, 'y') + "\u2026");
  EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

namespace {

// The same text with its CR LF line ends (folds included) written another
// way: "\n", "\r", "\r\n", or the three taken in turn.
std::string WithLineEnds(const std::string& text, std::string_view style) {
  const std::string_view mixed[] = {"\n", "\r", "\r\n"};
  std::string out;
  std::size_t turn = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") != 0) {
      out += text[i];
      continue;
    }
    out += style == "mixed" ? mixed[turn++ % 3] : style;
    ++i;
  }
  return out;
}

}  // namespace

// A file's lines may end in CR LF, LF or a lone CR, even mixed in one file:
// each reads as the others do. Lines longer than the pieces libical takes a
// line in (79 bytes) are where they differed: a folded SUMMARY keeps every
// character, a long RDATE all its dates, and a 5 MiB line stays one line.
TEST(ICalendarMarks, ReadsEveryKindOfLineEndAlike) {
  const ScopedTimeZone viewer("UTC");
  const std::string summary =
      "Quarterly planning with the marketing and sales teams, followed by a lunch at the usual place (2.5 h)";
  ASSERT_EQ(summary.size(), 101u);
  const std::string summaryLine = "SUMMARY:" + summary;
  // Folded early, as some writers do: the rest is a line of 90 bytes.
  const std::string folded = summaryLine.substr(0, 20) + "\r\n " + summaryLine.substr(20) + "\r\n";
  std::string rdate = "RDATE;VALUE=DATE:";
  for (int day = 0; day < 365; day += 2) {
    const CalendarDay date = DayFromNumber(NewYearNumber(2026) + day);
    char written[16];
    std::snprintf(written, sizeof written, "%s%04d%02u%02u", day == 0 ? "" : ",", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    rdate += written;
  }
  ASSERT_EQ(rdate.size(), 17u + 1646u);  // 183 dates
  const std::string text =
      Calendar(Event("DTSTART;VALUE=DATE:20260425\r\n" + folded, "f") +
               Event("DTSTART;VALUE=DATE:20260101\r\n" + rdate + "\r\nSUMMARY:Every other day\r\n", "r") +
               Event("DTSTART;VALUE=DATE:20260502\r\nDESCRIPTION:" + std::string(5 << 20, 'd') +
                         "\r\nSUMMARY:Long description\r\n",
                     "d"));
  for (const std::string_view style : {"\r\n", "\n", "\r", "mixed"}) {
    Warnings warnings;
    const std::vector<std::string> legend = Legend(WithLineEnds(text, style), warnings);
    EXPECT_EQ(warnings.lines, std::vector<std::string>{}) << testing::PrintToString(style);
    EXPECT_EQ(std::count(legend.begin(), legend.end(), "2026-04-25 " + summary), 1) << testing::PrintToString(style);
    EXPECT_EQ(std::count(legend.begin(), legend.end(), "2026-05-02 Long description"), 1)
        << testing::PrintToString(style);
    EXPECT_EQ(std::count_if(legend.begin(), legend.end(),
                            [](const std::string& line) { return line.ends_with(" Every other day"); }),
              183)
        << testing::PrintToString(style);
    EXPECT_EQ(legend.size(), 185u) << testing::PrintToString(style);
  }
}

namespace {

// What a call writes on the process's standard error.
template <typename Call>
std::string StandardErrorOf(const Call& call) {
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  call();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string written;
  std::rewind(capture);
  for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) written += static_cast<char>(c);
  std::fclose(capture);
  return written;
}

}  // namespace

// An END that closes nothing, by the thousand, is told as the file's other
// warnings are (a few, then a count), and nothing else reaches the
// terminal: libical's parser would print a line of its own for each. A
// calendar kept parsed tells the same at each placing.
TEST(ICalendarMarks, TellsWhatTheParserLeavesOutAsWarnings) {
  std::string text = "END:VEVENT\r\n" + Calendar(kGoodEvent);
  for (int i = 0; i < 4'999; ++i) text += i % 2 ? "END:VCALENDAR\r\n" : "end;X-A=1:VEVENT\r\n";
  const std::vector<std::string> expected{
      "cal.ics:1: line skipped: an END with no BEGIN before it",
      "cal.ics:12: line skipped: an END with no BEGIN before it",
      "cal.ics:13: line skipped: an END with no BEGIN before it",
      "cal.ics:14: line skipped: an END with no BEGIN before it",
      "cal.ics:15: line skipped: an END with no BEGIN before it",
      "cal.ics: 4995 more warnings (5000 in all)",
  };
  Warnings warnings;
  std::vector<std::string> legend;
  EXPECT_EQ(StandardErrorOf([&] { legend = Legend(text, warnings); }), "");
  EXPECT_EQ(legend, std::vector<std::string>{"2026-04-25 Liberdade"});
  EXPECT_EQ(warnings.lines, expected);
  EXPECT_EQ(ErrorOf(text, "cal.ics", 2026, Warnings(true).reading),
            "cal.ics:1: an END with no BEGIN before it");

  const std::string name = "cal.ics";
  ParsedICalendar parsed(text, name);
  for (int year : {2026, 2027}) {
    Warnings placed;
    MarksWarnings told(name, placed.reading);
    MarkBudget budget(name, "event occurrences", year, year);
    std::vector<MarkedSpan> spans;
    EXPECT_EQ(StandardErrorOf([&] { parsed.Place(year, year, 0, placed.reading, budget, told, spans); }), "");
    told.Finish();
    EXPECT_EQ(placed.lines, expected) << year;
  }
  // A BEGIN or an END is one with a value or a parameter, folded or not.
  Warnings folded;
  EXPECT_EQ(StandardErrorOf([&] {
              Legend("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEN\r\n D:VCALENDAR\r\nEND\r\nEND:VEVENT\r\n", folded);
            }),
            "");
  EXPECT_EQ(folded.lines, std::vector<std::string>{"cal.ics:6: line skipped: an END with no BEGIN before it"});
}

// What calendar programs draw although part of it cannot be read is drawn,
// with one warning each: a time zone neither defined nor known is read on
// the viewer's clock (said once for the file); a zone written by Lotus
// Notes (the hour and minute of each change named, or each change listed)
// is followed; an empty repeat rule repeats nothing; a rule keeps what can
// be read of it; an end that cannot be read leaves the default length.
// Read strictly, each warning is the file's error.
TEST(ICalendarMarks, DrawsWhatCalendarProgramsDraw) {
  const ScopedTimeZone viewer("UTC");
  const std::string lotusRules =
      "BEGIN:VTIMEZONE\r\nTZID:Central Europe\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19501029T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=3;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:19500326T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  std::string lotusDates =
      "BEGIN:VTIMEZONE\r\nTZID:Central Europe\r\nBEGIN:STANDARD\r\nDTSTART:20001029T030000\r\n"
      "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRDATE:20251026T030000,20261025T030000\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:20000326T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nRDATE:";
  for (int year = 2000; year <= 2037; ++year) lotusDates += (year == 2000 ? "" : ",") + std::to_string(year) + "0329T020000";
  lotusDates += "\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  struct Case {
    std::string events;
    std::vector<std::string> legend, warnings;
  };
  const Case cases[] = {
      // 00:30 in an unknown zone is 00:30 on the viewer's clock: 1 June in UTC.
      {Event("DTSTART;TZID=Western/Central Europe:20260601T003000\r\nSUMMARY:Custom\r\n") +
           Event("DTSTART;TZID=Western/Central Europe:20260602T003000\r\nSUMMARY:Again\r\n", "y"),
       {"2026-06-01 Custom", "2026-06-02 Again"},
       {"cal.ics: the time zone \"Western/Central Europe\" is neither defined in the file nor known: its times are "
        "read on the viewer's clock"}},
      // A zone name is never a path: libical would open it as a file.
      {Event("DTSTART;TZID=../../../../dev/stdin:20260601T003000\r\nSUMMARY:Path\r\n"),
       {"2026-06-01 Path"},
       {"cal.ics: the time zone \"../../../../dev/stdin\" is neither defined in the file nor known: its times are read "
        "on the viewer's clock"}},
      // 00:30 in Central European summer time is 22:30 UTC the day before.
      {lotusRules + Event("DTSTART;TZID=Central Europe:20260601T003000\r\nSUMMARY:Lotus\r\n"), {"2026-05-31 Lotus"}, {}},
      {lotusDates + Event("DTSTART;TZID=Central Europe:20260601T003000\r\nSUMMARY:Listed\r\n"), {"2026-05-31 Listed"}, {}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:\r\nSUMMARY:Empty rule\r\n"),
       {"2026-06-01 Empty rule"},
       {"cal.ics: event \"Empty rule\" (x@anoteca.test) has an empty repeat rule (RRULE): drawn once, at its start"}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:FREQ=DAILY;COUNT=3;UNTL=20191023\r\nSUMMARY:Until\r\n"),
       {"2026-06-01 Until", "2026-06-02 Until", "2026-06-03 Until"},
       {"cal.ics: event \"Until\" (x@anoteca.test) has a repeat rule (RRULE) with parts that cannot be read "
        "(UNTL=20191023): repeated by the rest of it"}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:FREQ=WEEKLY;COUNT=-1;UNTIL=20260615\r\nSUMMARY:Count\r\n"),
       {"2026-06-01 Count", "2026-06-08 Count", "2026-06-15 Count"},
       {"cal.ics: event \"Count\" (x@anoteca.test) has a repeat rule (RRULE) with parts that cannot be read "
        "(COUNT=-1): repeated by the rest of it"}},
      {Event("DTSTART:19970701T100000Z\r\nDTEND:19970701T1100000Z\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:End\r\n"),
       {"2026-07-01 End"},
       {"cal.ics: event \"End\" (x@anoteca.test) has a DTEND that cannot be read (\"19970701T1100000Z\"): drawn with the "
        "length of an event without one"}},
  };
  for (const Case& c : cases) {
    const std::string text = Calendar(c.events + kGoodEvent);
    Warnings liberal;
    std::vector<std::string> legend = c.legend;
    legend.push_back("2026-04-25 Liberdade");
    std::sort(legend.begin(), legend.end());
    EXPECT_EQ(Legend(text, liberal), legend) << c.events;
    EXPECT_EQ(liberal.lines, c.warnings) << c.events;
    const std::string error = c.warnings.empty() ? "(no error)" : c.warnings.front();
    EXPECT_EQ(ErrorOf(text, "cal.ics", 2026, Warnings(true).reading), error) << c.events;
  }
}

// The same cases beside the outside reader (python3-icalendar and dateutil
// through tests/marks/expand_ics.py), one file each, in UTC. It reads the
// unknown zone and the Lotus zone as we do. The rest it cannot read at all
// and drops: dateutil refuses an empty rule ("empty string") and an unknown
// part (a KeyError for UNTL), and python3-icalendar refuses the broken DTEND
// while reading the file; where calendar programs draw these, so do we. A
// COUNT of -1 beside UNTIL it takes as a count that ends at the start, one
// instance; we drop the count and keep UNTIL, as the rule's end is then
// still written.
TEST(ICalendarMarks, DrawnCasesBesideTheExpansionScriptAskedAgain) {
  if (std::getenv("ANOTECA_ORACLE") == nullptr) GTEST_SKIP() << "the live oracle runs under the oracle label";
  if (std::system("/usr/bin/python3 -c 'import dateutil, icalendar, pytz' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-icalendar and python3-dateutil are not installed";
  const ScopedTimeZone viewer("UTC");
  const std::string lotus =
      "BEGIN:VTIMEZONE\r\nTZID:Central Europe\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19501029T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=3;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:19500326T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  struct Case {
    std::string events;
    std::vector<std::string> theirs;  // empty: the script fails on the file
  };
  const Case cases[] = {
      {Event("DTSTART;TZID=Western/Central Europe:20260601T003000\r\nSUMMARY:Unknown zone\r\n"),
       {"2026-06-01 Unknown zone"}},
      {lotus + Event("DTSTART;TZID=Central Europe:20260601T003000\r\nSUMMARY:Lotus zone\r\n"), {"2026-05-31 Lotus zone"}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:\r\nSUMMARY:Empty rule\r\n"), {}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:FREQ=DAILY;COUNT=3;UNTL=20191023\r\nSUMMARY:Unknown part\r\n"), {}},
      {Event("DTSTART;VALUE=DATE:20260601\r\nRRULE:FREQ=WEEKLY;COUNT=-1;UNTIL=20260615\r\nSUMMARY:Bad count\r\n"),
       {"2026-06-01 Bad count"}},
      {Event("DTSTART:20260701T100000Z\r\nDTEND:20260701T1100000Z\r\nSUMMARY:Bad end\r\n"), {}},
  };
  const std::string path = testing::TempDir() + "drawn-case.ics";
  for (const Case& c : cases) {
    const std::string text = Calendar(c.events);
    {
      std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
      ASSERT_TRUE(file);
      std::fwrite(text.data(), 1, text.size(), file.get());
    }
    const std::string command =
        "/usr/bin/python3 " ANOTECA_SOURCE_DIR "/tests/marks/expand_ics.py " + path + " UTC:2026:2026 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    const std::vector<View> views = ReadViews(pipe, command);
    const int status = ::pclose(pipe);
    Warnings ours;
    const std::vector<std::string> legend = Legend(text, ours);
    if (c.theirs.empty()) {
      EXPECT_NE(status, 0) << c.events;
      EXPECT_FALSE(legend.empty()) << c.events;
      EXPECT_EQ(ours.lines.size(), 1u) << c.events;
      continue;
    }
    EXPECT_EQ(status, 0) << c.events;
    ASSERT_EQ(views.size(), 1u) << c.events;
    EXPECT_EQ(views[0].lines, c.theirs) << c.events;
    if (c.events.find("Bad count") == std::string::npos) EXPECT_EQ(legend, c.theirs) << c.events;
    else EXPECT_EQ(legend.size(), 3u);  // and theirs one
  }
}
