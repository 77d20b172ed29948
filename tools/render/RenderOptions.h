#pragma once
// What anoteca-render is asked to draw, read from its command line.

#include "export/ExportOptions.h"
#include "tools/common/CommandLine.h"

// anoteca-render's options, declared for --help and reading.
CommandLine RenderCommandLine();

// The options a parsed command line gives. Throws UsageError.
ExportOptions ReadRenderOptions(const CommandLine& cli);
