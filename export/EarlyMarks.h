#pragma once
// An export's marks files, read before the application starts. Reading a
// large iCalendar file builds libical's tree of it, far larger than the file;
// read first, the tree's memory goes back to the system before Qt's start-up
// and drawing take theirs, instead of the two adding up. The marks, or the
// error that stopped the reading, wait for the sheet, so a fault is still
// reported where the export reads its marks (after a missing font, say).

#include <cstdint>
#include <exception>
#include <optional>

#include "sheet/SheetContent.h"
#include "sheet/SheetMarks.h"

class EarlyMarks final {
public:
  // Nothing read: Take reads the files itself.
  EarlyMarks() = default;
  // Reads the content's marks files for firstYear..lastYear now.
  EarlyMarks(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear);
  // Marks held already (a window's calendars): Take gives them as they
  // are, and no file is read.
  explicit EarlyMarks(SheetMarks held);

  // The content's marks for firstYear..lastYear, as LoadSheetMarks reads
  // them: those read early when they were read for the same years, else
  // read now; or those held. Throws the reading's MarksError. Once only.
  SheetMarks Take(const SheetContent& content, std::int32_t firstYear, std::int32_t lastYear);
  // Whether it holds a window's marks.
  bool Held() const { return held_; }

private:
  std::int32_t firstYear_ = 0, lastYear_ = 0;
  std::optional<SheetMarks> marks_;
  std::exception_ptr error_;
  bool held_ = false;
};
