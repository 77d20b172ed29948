#pragma once
// The one line either tool prints when it gives up: its name, the message
// made safe for a terminal (a file name cannot move the cursor), and a full
// stop, as in "anoteca-render: cannot read 'x.ics': No such file."

#include <string_view>

void PrintToolError(std::string_view program, std::string_view message);
