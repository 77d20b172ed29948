#pragma once
// anoteca-render's own signal handling: every signal whose default action
// ends the program first removes the temporary file of the export being
// written (when it has a name), then ends the program as it would have.
// A signal the program was started to ignore stays ignored.

void RemoveTemporaryFileOnEndingSignals();
