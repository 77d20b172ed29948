#include "marks/MarkedSpan.h"

std::string LegendDate(const MarkedSpan& span) {
  if (span.first == span.last) return IsoText(span.first);
  return IsoText(span.first) + ".." + IsoText(span.last);
}
