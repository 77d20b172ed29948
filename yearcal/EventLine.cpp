/*
 * Builds one text line per event: the event name, the date from IsoDate and, for mouse events, the
 * button name and the x and y before the date. Mark texts can then be appended to the end of a
 * line.
 */
#include "yearcal/EventLine.h"

std::string_view ButtonName(TMouseButton button) {
  switch (button) {
    case mbLeft: return "left";
    case mbRight: return "right";
    case mbMiddle: return "middle";
  }
  // Gives "?" for a button value outside the three cases.
  return "?";
}

std::string MouseEventLine(std::string_view event, TMouseButton button, int x, int y, TDateTime date) {
  std::string line(event);
  line += ' ';
  line += ButtonName(button);
  line += ' ' + std::to_string(x) + ' ' + std::to_string(y) + ' ' + IsoDate(date);
  return line;
}

std::string NotifyEventLine(std::string_view event, TDateTime date) {
  return std::string(event) + ' ' + IsoDate(date);
}

std::string WithMarkTexts(std::string line, const std::vector<std::string>& texts) {
  bool first = true;
  for (const std::string& text : texts) {
    // An empty text is skipped and adds no separator. The first kept text follows a space and
    // later ones follow "; ", so {"a", "", "b"} appends " a; b".
    if (text.empty()) continue;
    line += first ? " " : "; ";
    line += text;
    first = false;
  }
  return line;
}
