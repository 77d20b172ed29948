/*
 * Builds each warning line from the file's name and either throws it as a MarksError when the
 * reading is strict or hands it to Pass. Pass counts every warning but forwards only the first few
 * to the reading's warn callback. Finish must be called after the last warning so that the
 * overflow is reported.
 */
#include "marks/MarksWarnings.h"

#include "marks/MarkText.h"
#include "marks/MarksError.h"

namespace {

// A name from the file as a message shows it: on one line, and cut short so
// that a megabyte of summary does not become a megabyte of warning.
std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 60;  // bytes, before the ellipsis
  std::string line = OneLineText(text);
  if (line.size() <= kLongest) return line;
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) --cut;  // not inside a character
  line.resize(cut);
  return line + "\u2026";
}

}  // namespace

void MarksWarnings::SkippedLine(std::size_t line, const std::string& why) {
  const std::string subject = name_ + ":" + std::to_string(line) + ": ";
  if (reading_.strict) throw MarksError(subject + why);
  Pass(subject + "line skipped: " + why);
}

std::string MarksWarnings::EventSubject(std::string_view summary, std::string_view uid) const {
  std::string subject = name_ + ": event \"" + Shown(summary) + "\"";
  if (!uid.empty()) subject += " (" + Shown(uid) + ")";
  return subject;
}

void MarksWarnings::SkippedEvent(std::string_view summary, std::string_view uid, const std::string& why) {
  const std::string subject = EventSubject(summary, uid);
  if (reading_.strict) throw MarksError(subject + " " + why);
  Pass(subject + " skipped: " + why);
}

void MarksWarnings::DrawnEvent(std::string_view summary, std::string_view uid, const std::string& why) {
  const std::string line = EventSubject(summary, uid) + " " + why;
  if (reading_.strict) throw MarksError(line);
  Pass(line);
}

void MarksWarnings::Note(const std::string& what) {
  if (reading_.strict) throw MarksError(name_ + ": " + what);
  Pass(name_ + ": " + what);
}

void MarksWarnings::Pass(const std::string& line) {
  // Counts even when there is no warn callback, and CountMore adds to the same total.
  ++count_;
  if (count_ <= kShownWarningsPerFile && reading_.warn) reading_.warn(line);
}

void MarksWarnings::Finish() {
  // With 8 warnings, the first 5 were passed on, so this prints "3 more warnings (8 in all)".
  if (count_ > kShownWarningsPerFile && reading_.warn)
    reading_.warn(name_ + ": " + std::to_string(count_ - kShownWarningsPerFile) + " more warnings (" +
                  std::to_string(count_) + " in all)");
}
