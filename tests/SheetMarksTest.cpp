// The marks a sheet holds, one year at a time: a file's consecutive days of
// one text are one legend line, texts are cut to a glance's length, a file
// that cannot be read twice is still right for every year, and an export
// that would cost too much stops with one line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>

#include "marks/MarksError.h"
#include "sheet/SheetMarks.h"
#include "sheet/ShortText.h"

namespace {

class SheetMarksTest : public ::testing::Test {
protected:
  std::string Write(const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName().toStdString();
  }
  static std::vector<std::string> Lines(const SheetMarks& marks) {
    std::vector<std::string> lines;
    for (const MarkedSpan& span : marks.Legend()) lines.push_back(LegendDate(span) + " " + span.text);
    return lines;
  }
  QTemporaryDir dir;
};

// Every day of 2001..2003 "Diário", with a meeting on 2002-03-05 and a
// second stretch of holidays that overlaps the first.
QByteArray DailyList() {
  QByteArray list;
  for (int year = 2001; year <= 2003; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day)
        if (QDate(year, month, day).isValid()) list += QDate(year, month, day).toString(u"yyyy-MM-dd").toUtf8() + " Diário\n";
  list += "2002-03-05 Reunião\n2002-08-01..2002-08-10 Férias\n2002-08-05..2002-08-20 Férias\n2002-08-22 Férias\n";
  return list;
}

TEST_F(SheetMarksTest, ConsecutiveDaysOfOneTextAreOneLineEachYear) {
  const std::string list = Write("daily.txt", DailyList());
  SheetMarks marks({{list, clRed}}, std::nullopt, 2001, 2003);
  EXPECT_EQ(Lines(marks), std::vector<std::string>{"2001-01-01..2001-12-31 Diário"});
  marks.Load(2002);
  const std::vector<std::string> expected = {"2002-01-01..2002-12-31 Diário", "2002-03-05 Reunião",
                                             "2002-08-01..2002-08-20 Férias", "2002-08-22 Férias"};
  EXPECT_EQ(Lines(marks), expected);
  EXPECT_EQ(marks.TextsOn(*MakeCalendarDay(2002, 8, 21)), std::vector<std::string>{"Diário"});
  EXPECT_EQ(marks.TextsOn(*MakeCalendarDay(2001, 8, 21)), std::vector<std::string>{}) << "not the loaded year";
  // A pick line (and a legend line) shows a long text cut short.
  const std::string longText = Write("long.txt", "2002-05-01 " + QByteArray(500, 'a') + "\n");
  SheetMarks cut({{longText, clRed}}, std::nullopt, 2002, 2002);
  EXPECT_EQ(cut.TextsOn(*MakeCalendarDay(2002, 5, 1)), std::vector<std::string>{ShortText(std::string(500, 'a'))});
  // Two files with the same text stay apart: each has its swatch.
  SheetMarks two({{list, clRed}, {list, clBlue}}, std::nullopt, 2003, 2003);
  EXPECT_EQ(Lines(two).size(), 2u);
}

TEST_F(SheetMarksTest, APipeIsReadOnceForEveryYear) {
  const QString fifo = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QByteArray list = DailyList();
  std::thread writer([&] {
    QFile file(fifo);
    if (file.open(QIODevice::WriteOnly)) file.write(list);
  });
  SheetMarks marks({{fifo.toStdString(), clRed}}, std::nullopt, 2001, 2003);
  writer.join();
  marks.Load(2003);
  EXPECT_EQ(Lines(marks), std::vector<std::string>{"2003-01-01..2003-12-31 Diário"});
  marks.Load(2002);
  EXPECT_EQ(Lines(marks).size(), 4u);
}

TEST_F(SheetMarksTest, AnExportBeyondItsLimitsStopsWithOneLine) {
  const std::string list = Write("daily.txt", DailyList());
  const auto size = static_cast<std::uint64_t>(QFileInfo(QString::fromStdString(list)).size());
  // Files read again for each year of a range: bounded in bytes, one year not.
  try {
    SheetMarks({{list, clRed}}, std::nullopt, 2001, 2002, {size - 1, 1000});
    ADD_FAILURE() << "no limit";
  } catch (const MarksError& error) {
    EXPECT_NE(std::string(error.what()).find("draw the years one at a time"), std::string::npos) << error.what();
  }
  EXPECT_NO_THROW(SheetMarks({{list, clRed}}, std::nullopt, 2001, 2001, {size - 1, 1000}));

  // Legend lines over all years: 1 + 4 + 1 lines; holidays add 13 a year.
  SheetMarks marks({{list, clRed}}, std::nullopt, 2001, 2003, {size, 4});
  EXPECT_NO_THROW(marks.Load(2001));
  try {
    marks.Load(2002);
    ADD_FAILURE() << "no limit";
  } catch (const MarksError& error) {
    EXPECT_EQ(std::string(error.what()), "the marks of 2001..2003 come to more than 4 legend lines (passed in 2002): "
                                         "draw fewer years or files");
  }
  EXPECT_THROW(SheetMarks({}, HolidayRegion::Portugal, 2001, 2003, {0, 20}).Load(2002), MarksError);
}

TEST(ShortText, CutsLongTextsAtACodePointWithAnEllipsis) {
  struct Case {
    std::string text;
    std::size_t most;
    std::string shown;
  };
  const Case cases[] = {
      {"", 5, ""},
      {"Natal", 5, "Natal"},
      {"Natais", 5, "Nata\u2026"},
      {"Ma\u00e7\u00e3s verdes", 4, "Ma\u00e7\u2026"},  // two-byte letters are never split
      {"\u20ac\u20ac\u20ac", 2, "\u20ac\u2026"},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortText(c.text, c.most), c.shown) << c.text;
  EXPECT_EQ(ShortText(std::string(1 << 20, 'x')), std::string(kMarkTextShown - 1, 'x') + "\u2026");
}

}  // namespace
