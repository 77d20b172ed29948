#pragma once
// Text from the command line made safe to print on a terminal: control
// characters (C0, DEL, C1) and bytes that are not UTF-8 are shown as \xNN,
// a backslash as \\, so a file name cannot move the cursor or change colours,
// and two different names never print alike.

#include <string>
#include <string_view>

std::string TerminalText(std::string_view text);
