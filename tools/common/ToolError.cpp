/*
 * Writes the program name, the message escaped for the terminal, and a closing full stop to stderr
 * as one line.
 */
#include "tools/common/ToolError.h"

#include <cstdio>
#include <string>

#include "platform/TerminalText.h"

void PrintToolError(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += TerminalText(message);
  if (message.empty() || message.back() != '.') line += '.';
  line += '\n';
  std::fputs(line.c_str(), stderr);
}
