// A marks file read again for other years through MarksFileMemo: the same
// marks and warnings as a reading from scratch, for every iCalendar file of
// tests/data/marks and the README's, year after year and back, in two time
// zones; a file changed, replaced or broken on disk read anew; and the
// cases the memo leaves to a plain reading (a date list, no years).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

struct Outcome {
  std::vector<MarkedSpan> spans;
  std::vector<std::string> warnings;
  std::string error;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Read>
Outcome Capture(const Read& read) {
  Outcome outcome;
  MarksReading reading;
  reading.warn = [&](const std::string& line) { outcome.warnings.push_back(line); };
  try {
    outcome.spans = read(reading);
  } catch (const MarksError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

Outcome Fresh(const std::string& path, std::int32_t first, std::int32_t last) {
  return Capture([&](const MarksReading& r) { return ReadMarksFile(path, first, last, 3, r); });
}

Outcome Memo(MarksFileMemo& memo, const std::string& path, std::int32_t first, std::int32_t last) {
  return Capture([&](const MarksReading& r) { return memo.Read(path, first, last, 3, r); });
}

std::vector<std::string> CalendarFiles() {
  std::vector<std::string> files{ANOTECA_SOURCE_DIR "/docs/ferias-2026.ics"};
  for (const auto& entry : std::filesystem::directory_iterator(ANOTECA_SOURCE_DIR "/tests/data/marks"))
    if (entry.path().extension() == ".ics") files.push_back(entry.path().string());
  return files;
}

// Stepping forward, back over years read before, and a school year's two.
const std::pair<std::int32_t, std::int32_t> kYearSteps[] = {{2026, 2026}, {2027, 2027}, {2025, 2025},
                                                            {2026, 2026}, {2026, 2027}, {1998, 1998}};

TEST(MarksFileMemo, PlacesEveryYearAsAFreshReadingDoes) {
  for (const char* zone : {"Europe/Lisbon", "America/Sao_Paulo"}) {
    const ScopedTimeZone viewer(zone);
    for (const std::string& file : CalendarFiles()) {
      MarksFileMemo memo;
      for (const auto& [first, last] : kYearSteps) {
        const Outcome fresh = Fresh(file, first, last);
        EXPECT_EQ(Memo(memo, file, first, last), fresh) << file << " " << first << ".." << last << " in " << zone;
        EXPECT_TRUE(fresh.error.empty()) << fresh.error;
      }
    }
  }
}

class MarksFileOnDisk : public ::testing::Test {
protected:
  void Write(const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  std::string path = ::testing::TempDir() + "memo-" + std::to_string(::getpid()) + ".ics";
  void TearDown() override { std::remove(path.c_str()); }
};

std::string Calendar(const std::string& summary, const std::string& rule) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260105\r\n" + rule +
         "SUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

TEST_F(MarksFileOnDisk, ReadsAFileChangedOrReplacedOrBrokenAnew) {
  MarksFileMemo memo;
  Write(Calendar("Antes", "RRULE:FREQ=YEARLY\r\n"));
  EXPECT_EQ(Memo(memo, path, 2027, 2027).spans.at(0).text, "Antes");

  // The same size, and the time put back as it was: the change time tells.
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  Write(Calendar("Agora", "RRULE:FREQ=YEARLY\r\n"));
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(Memo(memo, path, 2028, 2028), Fresh(path, 2028, 2028));
  EXPECT_EQ(Memo(memo, path, 2028, 2028).spans.at(0).text, "Agora");

  // Renamed over by an editor: another file under the same name.
  const std::string other = path + ".new";
  std::ofstream(other, std::ios::binary) << Calendar("Novo", "RRULE:FREQ=MONTHLY\r\n");
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  EXPECT_EQ(Memo(memo, path, 2026, 2026), Fresh(path, 2026, 2026));
  EXPECT_EQ(Memo(memo, path, 2026, 2026).spans.size(), 12u);

  // Broken, then gone: the errors of a fresh reading, nothing kept.
  Write("BEGIN:VCALENDAR\r\n\xff\r\n");
  EXPECT_EQ(Memo(memo, path, 2026, 2026), Fresh(path, 2026, 2026));
  EXPECT_FALSE(Memo(memo, path, 2026, 2026).error.empty());
  std::remove(path.c_str());
  EXPECT_EQ(Memo(memo, path, 2026, 2026), Fresh(path, 2026, 2026));
  EXPECT_NE(Memo(memo, path, 2026, 2026).error.find("No such file"), std::string::npos);
}

TEST_F(MarksFileOnDisk, LeavesDateListsAndEmptyRangesToAPlainReading) {
  MarksFileMemo memo;
  path += ".txt";
  Write("2026-02-03 Prazo\n2027-02-03 Outro\n");
  EXPECT_EQ(Memo(memo, path, 2027, 2027), Fresh(path, 2027, 2027));
  EXPECT_EQ(Memo(memo, path, 2027, 2027).spans.size(), 1u);
  Write(Calendar("Antes", "RRULE:FREQ=YEARLY\r\n"));
  EXPECT_EQ(Memo(memo, path, 2026, 2025), Fresh(path, 2026, 2025));
  EXPECT_EQ(Memo(memo, path, 2026, 2026), Fresh(path, 2026, 2026));
}

// A reading no longer wanted gives up at its next step: before it is
// placed, between events, and inside the expansion of one long rule, where
// most of a big file's time goes. The memo stays fit for the next reading.
TEST_F(MarksFileOnDisk, GivesUpWhenAskedBetweenItsSteps) {
  MarksFileMemo memo;
  Write(Calendar("Diário", "RRULE:FREQ=DAILY\r\n"));
  const auto askedUntilStopped = [&](std::size_t answersBeforeYes) {
    std::size_t asked = 0;
    MarksReading reading;
    reading.stopped = [&] { return ++asked > answersBeforeYes; };
    EXPECT_THROW(memo.Read(path, 2026, 2026, 0, reading), MarksReadingStopped) << answersBeforeYes;
    return asked;
  };
  EXPECT_EQ(askedUntilStopped(0), 1u);  // waited its turn, and was no longer wanted
  // Once before the one event, then at every day of its rule.
  EXPECT_EQ(askedUntilStopped(2), 3u);
  EXPECT_EQ(askedUntilStopped(100), 101u);
  EXPECT_EQ(Memo(memo, path, 2026, 2026).spans.size(), 361u);  // from 5 January
}

}  // namespace
