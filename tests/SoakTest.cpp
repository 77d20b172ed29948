// Ten thousand changes of the year through the year box, by key presses as a
// person makes them: steps up and down, and years typed over the selection,
// among them runs of years the calendar cannot draw. The program must stay
// up, the caption must always show the box's value, each change of the
// calendar's year to one it cannot draw must be reported exactly once (the
// repaints in between report nothing), and memory must not grow with the
// number of changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/NumberText.h"

namespace {

constexpr int kChanges = 10000;
constexpr long kMaxGrowthBytes = 2L * 1024 * 1024;

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// The calendar year a box value gives, and whether the date encoder can take
// it (its low 16 bits, unsigned, from 1 to 9999).
std::int64_t CalendarYearOf(std::int32_t value) { return value < 100 ? std::int64_t{value} + 1900 : value; }
bool Drawable(std::int64_t year) {
  const auto encoded = static_cast<std::uint16_t>(static_cast<std::uint64_t>(year));
  return encoded >= 1 && encoded <= 9999;
}

TEST(Soak, TenThousandYearChanges) {
  const ScopedClock today(EncodeDate(2026, 5, 20));
  int reports = 0, wrongReports = 0;
  Application->OnException = [&](const std::exception& error) {
    ++reports;
    if (std::string(error.what()) != kDateEncodeError) ++wrongReports;
  };

  Application->CreateForm(Form1);  // the window's handlers reach it through Form1
  TForm1* const form = Form1;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  TSpinEdit& box = *form->SpinEdit1;
  box.setFocus();

  // Every change of the box passes through here, after the window's own
  // handler: the caption and calendar must already follow.
  int changes = 0, expectedReports = 0, captionMismatches = 0, yearMismatches = 0;
  const TNotifyEvent windowHandler = box.OnChange;
  // The handler's failure to draw passes on to the error report, so the
  // checks run on the way out either way.
  const auto check = [&] {
    const std::int32_t value = box.Value();
    if (form->Caption() != "Anoteca " + IntToStr(value)) ++captionMismatches;
    if (form->DRYearCal1->Year() != CalendarYearOf(value)) ++yearMismatches;
  };
  box.OnChange = [&](TObject* sender) {
    ++changes;
    // The year setter compares the value as given and repaints on any
    // difference; the paint of an undrawable year fails and is reported.
    const std::int32_t value = box.Value();
    if (value != form->DRYearCal1->Year() && !Drawable(CalendarYearOf(value))) ++expectedReports;
    try {
      windowHandler(sender);
    } catch (...) {
      check();
      throw;
    }
    check();
  };

  // Typed over the selection, one change per character; 10000, -1900
  // (calendar year 0) and -2000 (calendar year -100) cannot be drawn, and
  // stepping on from them stays undrawable for a while.
  const char* const typed[] = {"10000", "2026", "0", "-1900", "99", "-2000", "65537", "-100", "9999", "100"};
  long residentAfterThousand = 0;
  for (int step = 0; changes < kChanges; ++step) {
    if (step % 40 == 0) {
      QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&box, typed[static_cast<std::size_t>(step / 40) % std::size(typed)]);
    } else {
      QTest::keyClick(&box, (step / 20) % 2 ? Qt::Key_Down : Qt::Key_Up);
    }
    if (step % 10 == 0) QApplication::processEvents();  // the window's own repaints run too
    if (residentAfterThousand == 0 && changes >= 1000) residentAfterThousand = ResidentBytes();
  }
  QApplication::processEvents();
  const long residentAtEnd = ResidentBytes();

  EXPECT_GE(changes, kChanges);
  EXPECT_EQ(captionMismatches, 0);
  EXPECT_EQ(yearMismatches, 0);
  EXPECT_GT(expectedReports, 100);  // the run did fall into undrawable years, often
  EXPECT_EQ(reports, expectedReports);
  EXPECT_EQ(wrongReports, 0);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine, so resident memory
  // grows by design there; the plain build checks it.
  (void)residentAtEnd;
#else
  EXPECT_LE(residentAtEnd - residentAfterThousand, kMaxGrowthBytes)
      << "resident after 1,000 changes " << residentAfterThousand << " B, after " << changes << ": "
      << residentAtEnd << " B";
#endif
  box.OnChange = windowHandler;
}

}  // namespace
