#pragma once
// The options that change what the sheet shows, declared and read alike by
// anoteca-render and anoteca-pick: --marks, --strict-marks, --holidays,
// --week-numbers, --lang, --color and --monochrome.

#include "tools/common/CommandLine.h"
#include "tools/sheet/SheetContent.h"

void DeclareSheetOptions(CommandLine& cli);

// The content a parsed command line asks for. Throws UsageError.
SheetContent ReadSheetContent(const CommandLine& cli);
