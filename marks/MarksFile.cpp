#include "marks/MarksFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "marks/DateList.h"
#include "marks/ICalendarMarks.h"
#include "marks/LineEnds.h"
#include "marks/MarkBudget.h"
#include "marks/MarkText.h"
#include "marks/MarksError.h"
#include "marks/MarksWarnings.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void FailWithErrno(const std::string& name, int error) {
  throw MarksError(name + ": " + std::strerror(error));
}

// The whole file, read with plain system calls so that a failure reports its
// real cause, and never more than the size limit (a pipe or a device gives
// no size up front, so the read itself stops one byte past the limit).
// "-" is standard input, read the same way and left open.
std::string ReadBounded(const std::string& path, const std::string& name, struct stat* opened = nullptr) {
  const bool standardInput = path == kStandardInput;
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailWithErrno(name, errno);
  struct Closer {
    int fd;
    bool own;
    ~Closer() {
      if (own) ::close(fd);
    }
  } closer{fd, !standardInput};
  struct stat status {};
  if (::fstat(fd, &status) != 0) FailWithErrno(name, errno);
  if (S_ISDIR(status.st_mode)) FailWithErrno(name, EISDIR);
  if (opened != nullptr) *opened = status;

  const std::string tooBig = name + ": larger than " + std::to_string(kMaxMarksFileBytes >> 20) +
                             " MiB, the most a marks file may hold";
  if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > kMaxMarksFileBytes)
    throw MarksError(tooBig);
  std::string bytes;
  // Grown once, not doubled through copies of itself.
  if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailWithErrno(name, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxMarksFileBytes) throw MarksError(tooBig);
  }
  return bytes;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

bool IsICalendar(std::string_view text, std::string_view name) {
  if (name.size() >= 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".ics")) return true;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                           text.front() == '\n'))
    text.remove_prefix(1);
  constexpr std::string_view kStart = "BEGIN:VCALENDAR";
  return text.size() >= kStart.size() && EqualsIgnoringCase(text.substr(0, kStart.size()), kStart);
}

// Date order (first day, then last), the file's order kept on equal dates.
// Small keys are sorted and each span moved once: a stable sort of the spans
// themselves moves each many times through a buffer as large as them all.
void SortByDate(std::vector<MarkedSpan>& spans) {
  const auto key = [](const CalendarDay& d) {
    return std::int64_t{static_cast<int>(d.year())} << 9 | static_cast<unsigned>(d.month()) << 5 |
           static_cast<unsigned>(d.day());
  };
  struct Order {
    std::int64_t first, last;
    std::size_t index;
  };
  std::vector<Order> order;
  order.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) order.push_back({key(spans[i].first), key(spans[i].last), i});
  if (std::is_sorted(order.begin(), order.end(), [](const Order& a, const Order& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
      }))
    return;
  std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
    return a.first != b.first ? a.first < b.first : a.last != b.last ? a.last < b.last : a.index < b.index;
  });
  std::vector<MarkedSpan> sorted;
  sorted.reserve(spans.size());
  for (const Order& o : order) sorted.push_back(std::move(spans[o.index]));
  spans = std::move(sorted);
}

std::string NameOf(const std::string& path) { return path == kStandardInput ? "standard input" : path; }

// The text without its byte order mark; throws for one too big or not UTF-8.
std::string_view CheckedText(std::string_view text, const std::string& name) {
  if (text.size() > kMaxMarksFileBytes)
    throw MarksError(name + ": larger than " + std::to_string(kMaxMarksFileBytes >> 20) +
                     " MiB, the most a marks file may hold");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
    throw MarksError(name + ":" + std::to_string(LineAt(text, bad)) + ": not UTF-8 text");
  }
  return text;
}

bool NoYears(std::int32_t firstYear, std::int32_t lastYear) {
  return std::clamp<std::int32_t>(firstYear, 1, 9999) > std::clamp<std::int32_t>(lastYear, 1, 9999);
}

// The marks of a checked text, or of a calendar parsed already.
std::vector<MarkedSpan> Marks(std::string_view text, ParsedICalendar* parsed, const std::string& name,
                              std::int32_t firstYear, std::int32_t lastYear, std::size_t source,
                              const MarksReading& reading) {
  firstYear = std::clamp<std::int32_t>(firstYear, 1, 9999);
  lastYear = std::clamp<std::int32_t>(lastYear, 1, 9999);

  std::vector<MarkedSpan> spans;
  if (firstYear > lastYear) return spans;
  MarksWarnings warnings(name, reading);
  if (parsed != nullptr) {
    MarkBudget budget(name, "event occurrences", firstYear, lastYear);
    parsed->Place(firstYear, lastYear, source, reading, budget, warnings, spans);
  } else if (IsICalendar(text, name)) {
    MarkBudget budget(name, "event occurrences", firstYear, lastYear);
    ReadICalendar(text, name, firstYear, lastYear, source, reading, budget, warnings, spans);
  } else {
    MarkBudget budget(name, "marks", firstYear, lastYear);
    ReadDateList(text, firstYear, lastYear, source, budget, warnings, spans);
  }
  warnings.Finish();
  SortByDate(spans);
  return spans;
}

// The text of the iCalendar files kept parsed, in bytes, across the process.
std::atomic<std::size_t> keptBytes{0};

bool Keep(std::size_t bytes) {
  std::size_t kept = keptBytes.load();
  do {
    if (kept + bytes > kMaxKeptICalendarBytes) return false;
  } while (!keptBytes.compare_exchange_weak(kept, kept + bytes));
  return true;
}

}  // namespace

std::vector<MarkedSpan> ReadMarksFile(const std::string& path, std::int32_t firstYear, std::int32_t lastYear,
                                      std::size_t source, const MarksReading& reading) {
  const std::string name = NameOf(path);
  return ReadMarksText(ReadBounded(path, name), name, firstYear, lastYear, source, reading);
}

std::vector<MarkedSpan> ReadMarksText(std::string_view text, const std::string& name, std::int32_t firstYear,
                                      std::int32_t lastYear, std::size_t source, const MarksReading& reading) {
  return Marks(CheckedText(text, name), nullptr, name, firstYear, lastYear, source, reading);
}

MarksFileMemo::~MarksFileMemo() { Forget(); }

void MarksFileMemo::Forget() {
  parsed_.reset();
  keptBytes -= std::exchange(bytes_, 0);
}

bool MarksFileMemo::Stamp::operator==(const Stamp&) const = default;

std::vector<MarkedSpan> MarksFileMemo::Read(const std::string& path, std::int32_t firstYear, std::int32_t lastYear,
                                            std::size_t source, const MarksReading& reading) {
  const std::lock_guard lock(mutex_);
  // A reading that waited its turn may no longer be wanted.
  if (reading.stopped && reading.stopped()) throw MarksReadingStopped{};
  const std::string name = NameOf(path);
  const auto stampOf = [](const struct stat& s) {
    return Stamp{static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino),
                 static_cast<std::int64_t>(s.st_size), static_cast<std::int64_t>(s.st_mtim.tv_sec),
                 static_cast<std::int64_t>(s.st_mtim.tv_nsec), static_cast<std::int64_t>(s.st_ctim.tv_sec),
                 static_cast<std::int64_t>(s.st_ctim.tv_nsec)};
  };
  if (parsed_ && path != kStandardInput && !NoYears(firstYear, lastYear)) {
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && stampOf(now) == stamp_)
      return Marks({}, parsed_.get(), name, firstYear, lastYear, source, reading);
  }
  Forget();
  struct stat opened {};
  const std::string bytes = ReadBounded(path, name, &opened);
  const std::string_view text = CheckedText(bytes, name);
  // A pipe's text cannot be told apart from the next one it gives.
  if (path == kStandardInput || !S_ISREG(opened.st_mode) || NoYears(firstYear, lastYear) ||
      !IsICalendar(text, name) || !Keep(bytes.size()))
    return Marks(text, nullptr, name, firstYear, lastYear, source, reading);
  bytes_ = bytes.size();
  try {
    parsed_ = std::make_unique<ParsedICalendar>(text, name);
  } catch (...) {
    Forget();
    throw;
  }
  stamp_ = stampOf(opened);
  return Marks({}, parsed_.get(), name, firstYear, lastYear, source, reading);
}
