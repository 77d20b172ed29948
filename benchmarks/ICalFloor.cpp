// What libical alone costs on an iCalendar file, as a whole process: the
// floor under `anoteca-render --marks FILE` (benchmarks/marks.sh). It parses
// the file and, given a year, also steps each repeat rule through that year;
// nothing is placed, sorted or drawn.
//   anoteca_ical_floor FILE.ics [YEAR]

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The rule's starts up to the end of `year`, from the start of it when the
// rule has no count (as the marks reader starts it).
long StepThrough(icalcomponent* event, int year) {
  icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  if (startProperty == nullptr) return 0;
  const icaltimetype start = icalproperty_get_dtstart(startProperty);
  long steps = 0;
  for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
       rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
    icalrecur_iterator* iterator = icalrecur_iterator_new(recurrence, start);
    if (iterator == nullptr) continue;
    if (recurrence.count == 0 && start.year < year) {
      icaltimetype from = start;
      from.year = year - 1, from.month = 12, from.day = 29;
      icalrecur_iterator_set_start(iterator, from);
    }
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next) && next.year <= year;
         next = icalrecur_iterator_next(iterator))
      ++steps;
    icalrecur_iterator_free(iterator);
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE.ics [YEAR]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
  std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  icalcomponent* root = icalparser_parse_string(text.c_str());
  if (root == nullptr) return 1;
  long steps = 0;
  if (argc == 3) {
    const int year = std::atoi(argv[2]);
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
      steps += StepThrough(e, year);
  }
  icalcomponent_free(root);
  std::printf("%ld\n", steps);
  return 0;
}
