#include "marks/ICalendarParse.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "marks/ICalendarPropertyNames.h"
#include "marks/LineEnds.h"
#include "marks/MarksError.h"
#include "marks/MarksReading.h"
#include "marks/MarksWarnings.h"

namespace {

// One component may hold this many lines (empty ones left out). libical
// removes a property it cannot read by a walk through the component's list,
// so a component of many broken lines costs the square of their number.
constexpr std::size_t kMaxLinesPerComponent = 10'000;

// Hands libical the text a line at a time, as icalparser_parse_string does,
// without a copy of the whole file to end it with a NUL. The text's lines end
// in line feeds alone (WithLineFeeds); a line longer than libical's buffer is
// handed over in pieces, the line's end found once for all of them. On the
// way:
// - an X-LIC-ERROR stored in the file, a note another libical program left,
//   is renamed so that it is not taken for a fault of this reading;
// - a property with an empty value (valid, and common: DESCRIPTION:) is
//   left out, as libical would drop it, without libical's walk through the
//   component's list that drops it, unless it is a date property, which the
//   reader must see was dropped; so is an empty line, which holds nothing;
// - an END that closes nothing (no BEGIN is open) is left out and noted, as
//   libical would leave it out after printing a message of its own;
// - a component of more than kMaxLinesPerComponent lines stops the reading.
struct LineSource {
  std::string_view rest;
  std::size_t nextFeed = 0;  // where the next line feed is, from the start of rest; npos for none
  bool atLineStart = true;
  std::size_t line = 1;               // of the text, at the start of rest
  std::size_t linesInComponent = 0;   // since the last BEGIN or END
  std::size_t overflowLine = 0;       // the line that stopped the reading; 0 for none
  std::size_t open = 0;               // components begun and not ended
  ParseNotes notes;
};

// The first `n` bytes of the line at the start of `rest`, its folds undone:
// enough to tell a BEGIN or an END folded inside its name.
std::string LineHead(std::string_view rest, std::size_t n) {
  std::string head;
  for (std::size_t i = 0; i < rest.size() && head.size() < n; ++i) {
    if (rest[i] != '\n') {
      head += rest[i];
      continue;
    }
    if (i + 1 == rest.size() || (rest[i + 1] != ' ' && rest[i + 1] != '\t')) break;
    ++i;  // the fold's space or tab
  }
  return head;
}

// Where `physical`'s value starts: after the first colon outside quotes.
bool HasEmptyValue(std::string_view physical) {
  bool quoted = false;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    if (physical[i] == '"') quoted = !quoted;
    else if (physical[i] == ':' && !quoted) return i + 1 == physical.size();
  }
  return false;
}

bool NamesDateProperty(std::string_view physical) {
  return std::any_of(std::begin(kDateProperties), std::end(kDateProperties),
                     [&](std::string_view name) { return StartsWithWord(physical, name); });
}

void Consume(LineSource& source, std::size_t length) {
  source.rest.remove_prefix(length);
  // Searched again only once the feed found is used up: a file without line
  // feeds is not searched to its end for every piece.
  if (source.nextFeed != std::string_view::npos) {
    source.nextFeed = length <= source.nextFeed ? source.nextFeed - length : source.rest.find('\n');
  }
}

// Leaves out the line at the start of the text, its folds with it.
void SkipLine(LineSource& source) {
  do {
    Consume(source, source.nextFeed != std::string_view::npos ? source.nextFeed + 1 : source.rest.size());
    ++source.line;
  } while (!source.rest.empty() && (source.rest.front() == ' ' || source.rest.front() == '\t'));
}

char* NextLine(char* line, std::size_t size, void* data) {
  LineSource& source = *static_cast<LineSource*>(data);
  if (size < 2 || source.overflowLine != 0) return nullptr;
  for (;;) {
    std::string_view& rest = source.rest;
    if (rest.empty()) return nullptr;
    std::size_t length = source.nextFeed != std::string_view::npos ? source.nextFeed + 1 : rest.size();
    const bool startsProperty = source.atLineStart && rest.front() != ' ' && rest.front() != '\t';
    if (startsProperty) {
      std::string_view physical = rest.substr(0, length);
      if (physical.back() == '\n') physical.remove_suffix(1);
      const bool continued = length < rest.size() && (rest[length] == ' ' || rest[length] == '\t');
      if (!continued && physical.size() < size && (physical.empty() || (HasEmptyValue(physical) &&
                                                                        !NamesDateProperty(physical)))) {
        Consume(source, length);
        ++source.line;
        continue;
      }
      // libical counts a BEGIN or an END only with a value or a parameter.
      const std::string head = LineHead(rest, 6);
      const auto is = [&](std::string_view word) { return StartsWithWord(head, word) && head.size() > word.size(); };
      if (is("END") && source.open == 0) {
        ParseNotes& notes = source.notes;
        if (notes.strayEndLines.size() < kShownWarningsPerFile) notes.strayEndLines.push_back(source.line);
        ++notes.strayEnds;
        SkipLine(source);
        continue;
      }
      if (is("BEGIN") || is("END")) {
        source.open = is("BEGIN") ? source.open + 1 : source.open - 1;
        source.linesInComponent = 0;
      } else if (++source.linesInComponent > kMaxLinesPerComponent) {
        source.overflowLine = source.line;
        return nullptr;
      }
    }
    length = std::min(length, size - 1);
    std::memcpy(line, rest.data(), length);
    line[length] = '\0';
    constexpr std::string_view kStored = "X-LIC-ERROR";
    if (startsProperty && length > kStored.size() && StartsWithWord(std::string_view(line, length), kStored))
      std::memcpy(line + 6, "STORE", 5);  // X-LIC-STORE, a property like any other of its kind
    source.atLineStart = line[length - 1] == '\n';
    if (source.atLineStart) ++source.line;
    Consume(source, length);
    return line;
  }
}

// The tree of the text, or null when libical reads none; `overflowLine` set
// when a component was too long to read.
icalcomponent* Parse(std::string_view text, std::size_t& overflowLine, ParseNotes& notes) {
  const std::unique_ptr<icalparser, decltype(&icalparser_free)> parser(icalparser_new(), &icalparser_free);
  if (!parser) return nullptr;
  std::string storage;
  text = WithLineFeeds(text, storage);
  LineSource source;
  source.rest = text;
  source.nextFeed = text.find('\n');
  icalparser_set_gen_data(parser.get(), &source);
  const icalerrorstate was = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
  icalcomponent* root = icalparser_parse(parser.get(), NextLine);
  icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, was);
  overflowLine = source.overflowLine;
  notes = std::move(source.notes);
  return root;
}

}  // namespace

std::unique_ptr<icalcomponent, ComponentFree> ParseCalendar(std::string_view text, const std::string& name,
                                                            ParseNotes& notes) {
  if (text.find('\0') != std::string_view::npos) throw MarksError(name + ": a NUL byte in an iCalendar file");
  icalerror_set_errors_are_fatal(0);
  std::size_t overflowLine = 0;
  std::unique_ptr<icalcomponent, ComponentFree> root(Parse(text, overflowLine, notes));
  if (overflowLine != 0)
    throw MarksError(name + ":" + std::to_string(overflowLine) + ": more than " +
                     std::to_string(kMaxLinesPerComponent) + " lines in one component; a marks file may not hold more");
  if (!root) throw MarksError(name + ": no calendar can be read from it");
  const icalcomponent_kind kind = icalcomponent_isa(root.get());
  if (kind != ICAL_VCALENDAR_COMPONENT &&
      (kind != ICAL_XROOT_COMPONENT || !icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)))
    throw MarksError(name + ": no VCALENDAR in it");
  return root;
}

void Tell(const ParseNotes& notes, MarksWarnings& warnings) {
  for (const std::size_t line : notes.strayEndLines) warnings.SkippedLine(line, "an END with no BEGIN before it");
  warnings.CountMore(notes.strayEnds - notes.strayEndLines.size());
}
