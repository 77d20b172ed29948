// anoteca-render, run as a user runs it: with no display, its PNG is the
// window's own image at scale 1 and the same layout drawn denser at higher
// scales; its PDF is one landscape page of real text; and no failure leaves
// a file behind or spoils one that was there.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "platform/ImageHost.h"
#include "tests/support/ScaledLines.h"
#include "marks/MarksError.h"
#include "export/SheetExport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProgramRun.h"

namespace {

// Each call starts the tool named by ANOTECA_RENDER as a separate process, so every test sees its
// exit code, standard output and standard error as a user would.
Outcome Render(const QStringList& args) { return RunProgram(ANOTECA_RENDER, args); }

// Converting every loaded file to RGB32 gives each comparison the same pixel format on both sides,
// so QImage's equality compares pixels and not a decoder's choice of format.
QImage Load(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

// The main window on a pinned clock, shown and painted.
class Window final : public MainWindowFixture {
public:
  using MainWindowFixture::MainWindowFixture;
  // Window only opens the fixture's protected form and calendar image to tests that hold it as a
  // member rather than deriving from it.
  TForm1& Form() { return *form; }
  QImage Image() { return CalendarImage(); }
};

// Each test owns a fresh temporary directory that is removed with the fixture, so a file left by
// one test can never pass or fail another.
class RenderTool : public ::testing::Test {
protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Directories are listed as well as files, so a folder the tool left behind counts as leftover
  // output just as a stray file does.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
  QTemporaryDir dir;
};

// Rows that pass --today 2026-03-15 give the window this same date, so both sides mark the same
// day.
const TDateTime kToday = EncodeDate(2026, 3, 15);

// Each row: the tool's options, and the same settings made in the window.
struct Settings {
  // Shown by SCOPED_TRACE, so a failure names its row.
  const char* name;
  QStringList args;
  // The clock the window is built with, matching the date the row's --today gives the tool.
  TDateTime windowClock;
  // Makes in the window the same settings that args make in the tool; the first row does nothing,
  // so tool defaults meet window defaults.
  std::function<void(TForm1&)> apply;
};

TEST_F(RenderTool, ScaleOneIsThePixelsTheWindowShows) {
  const std::vector<Settings> table = {
      {"window defaults", {"--today", "2026-03-15"}, kToday, [](TForm1&) {}},
      {"monday, lowered, three columns, another year",
       {"--today", "2026-03-15", "--year", "1999", "--columns", "3", "--start-day", "monday", "--border", "lowered"},
       kToday,
       [](TForm1& f) {
         // The window's year comes from the spin edit, matching --year 1999.
         f.SpinEdit1->SetValue(1999);
         f.DRYearCal1->SetNumColumns(3);
         f.DRYearCal1->SetStartingDay(sdMonday);
         f.DRYearCal1->SetBorder(boLowered);
       }},
      {"flat single lines, year shown, month by background",
       {"--today", "2026-07-04", "--flat", "--border", "single", "--display-year", "--month-mode", "background"},
       EncodeDate(2026, 7, 4),
       [](TForm1& f) {
         f.DRYearCal1->SetCtl3D(false);
         f.DRYearCal1->SetBorder(boSingle);
         f.DRYearCal1->SetDisplayYear(true);
         f.DRYearCal1->SetCurMonthMode(mmBackground);
       }},
      {"framed cells filled for today's month",
       {"--today", "2026-12-31", "--month-mode", "background"},
       EncodeDate(2026, 12, 31),
       [](TForm1& f) { f.DRYearCal1->SetCurMonthMode(mmBackground); }},
      {"no lines, no border, six columns, no today",
       {"--today", "none", "--year", "2026", "--no-lines", "--border", "none", "--columns", "6"},
       -1.0e9,
       [](TForm1& f) {
         f.SpinEdit1->SetValue(2026);
         f.DRYearCal1->SetLines(false);
         f.DRYearCal1->SetBorder(boNone);
         f.DRYearCal1->SetNumColumns(6);
       }},
      {"another font and size",
       {"--today", "2026-03-15", "--font", "DejaVu Sans", "--font-px", "13"},
       kToday,
       [](TForm1& f) {
         // The font is copied, changed in name and height, then set back whole, matching --font
         // and --font-px 13.
         TFont font = f.DRYearCal1->Font();
         font.Name = "DejaVu Sans";
         font.Height = 13;
         f.DRYearCal1->SetFont(font);
       }},
  };
  for (const Settings& row : table) {
    SCOPED_TRACE(row.name);
    // Every row writes to the same path, so each run must replace the previous row's sheet.
    const QString png = Path("sheet.png");
    const Outcome run = Render(row.args + QStringList{png});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A successful run must also be silent on standard error, not just exit 0.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // The window is built only after the tool has run, from the row's clock, and then gets the
    // row's settings.
    Window window(row.windowClock);
    row.apply(window.Form());
    const QImage shown = window.Image();
    const QImage file = Load(png);
    // Sizes are checked first so a layout mismatch reports two sizes instead of a bare false from
    // the pixel comparison.
    ASSERT_EQ(file.size(), shown.size());
    EXPECT_TRUE(file == shown);
  }
}

// The layout of a calendar set up as the tool's default options say.
Geometry DefaultLayout(const ExportOptions& options) {
  // The calendar gets the options exactly as the tool applies them, is drawn once at scale 1
  // through an ImageHost, and its geometry is read after that drawing.
  TDRYearCal calendar;
  ApplyOptions(calendar, options);
  ImageHost host(calendar, 1);
  host.Render();
  return calendar.CurrentGeometry();
}

TEST_F(RenderTool, HigherScalesDrawTheSameLayoutDenser) {
  // Framed and flat are both checked because ctl3D changes the layout whose lines are compared.
  for (const bool flat : {false, true}) {
    QStringList common = {"--today", "2026-03-15"};
    if (flat) common << "--flat";
    ASSERT_EQ(Render(common + QStringList{Path("one.png")}).exitCode, 0);
    const QImage one = Load(Path("one.png"));
    ExportOptions options;
    options.ctl3D = !flat;
    const Geometry g = DefaultLayout(options);
    // At scale 1 the file is exactly the layout's width by height, which later anchors the scaled
    // sizes.
    ASSERT_EQ(one.size(), QSize(static_cast<int>(g.Width()), static_cast<int>(g.Height())));

    for (const int scale : {2, 3}) {
      SCOPED_TRACE(testing::Message() << (flat ? "flat" : "framed") << " at scale " << scale);
      ASSERT_EQ(Render(common + QStringList{"--scale", QString::number(scale), Path("dense.png")}).exitCode, 0);
      const QImage dense = Load(Path("dense.png"));
      // Each dimension grows by the scale: a W by H sheet must become 2W by 2H at scale 2 and 3W
      // by 3H at scale 3.
      ASSERT_EQ(dense.size(), one.size() * scale);
      // The column and row positions come from the layout, so the comparison checks the lines at
      // positions the geometry predicts; an empty string is the passing result, any other text is
      // the mismatch shown by the failure.
      EXPECT_EQ(CompareScaledLines(one, dense, scale, LineColumns(g, one.width()), LineRows(g, one.height())), "");
      // Text is drawn anew at the density, not blown up from the small image.
      EXPECT_FALSE(dense == one.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
  }
}

TEST_F(RenderTool, PdfIsOneLandscapePageOfRealText) {
  struct Paper {
    QString option, sizeLine;
  };
  // Each paper is expected in landscape: width above height, 842 by 595 points for A4 and 792 by
  // 612 for letter.
  for (const Paper& paper : {Paper{"a4", "842 x 595 pts (A4)"}, Paper{"letter", "792 x 612 pts (letter)"}}) {
    SCOPED_TRACE(paper.option.toStdString());
    const QString pdf = Path("sheet.pdf");
    const Outcome run = Render({"--paper", paper.option, "--year", "2026", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The PDF is checked with poppler's tools, so the test fails with a hint when pdfinfo is not
    // installed.
    const Outcome info = RunProgram("pdfinfo", {pdf});
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo (poppler-utils) is needed";
    // The pattern requires the count to end the line, so "Pages: 12" does not pass as one page.
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(info.out.contains("Page size:       " + paper.sizeLine)) << info.out.toStdString();

    const Outcome text = RunProgram("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0);
    // Every month name must come out of pdftotext, which finds only real text, including the
    // accented "Março" read as UTF-8.
    for (const char* month : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                              "Setembro", "Outubro", "Novembro", "Dezembro"})
      EXPECT_TRUE(text.out.contains(QString::fromUtf8(month))) << month;

    // Vector drawing and text: no picture of the sheet inside.
    const Outcome images = RunProgram("pdfimages", {"-list", pdf});
    ASSERT_EQ(images.exitCode, 0);
    // pdfimages -list prints two header lines and then one line per image, so exactly two lines
    // means the PDF embeds no image.
    EXPECT_EQ(images.out.trimmed().split('\n').size(), 2) << images.out.toStdString();  // the two header lines
  }
}

TEST_F(RenderTool, EveryFailureSaysWhyAndLeavesNoFile) {
  struct Failure {
    QStringList args;
    int exitCode;
    const char* says;
  };
  const QString out = Path("out.png");
  // Exit code 2 marks options the tool rejects before drawing; exit code 1 marks failures met
  // while drawing or writing, such as a year outside what dates can encode, an unwritable path or
  // a sheet too large.
  const std::vector<Failure> table = {
      {{"--columns", "5", out}, 2, "--columns must be 1, 2, 3, 4 or 6, not '5'"},
      {{"--start-day", "friday", out}, 2, "--start-day must be sunday or monday"},
      {{"--border", "thick", out}, 2, "--border must be none, single, raised or lowered"},
      {{"--month-mode", "x", out}, 2, "--month-mode must be background or foreground"},
      {{"--paper", "a3", out}, 2, "--paper must be a4 or letter"},
      {{"--today", "2026-02-30", out}, 2, "--today must be a date YYYY-MM-DD"},
      {{"--today", "2026-3-15", out}, 2, "--today must be a date YYYY-MM-DD"},
      {{"--today", "2026-03-15T00:00", out}, 2, "--today must be a date YYYY-MM-DD"},
      {{"--today", "0000-01-01", out}, 2, "--today must be a date YYYY-MM-DD"},
      {{"--year", "twenty", out}, 2, "--year must be a whole number"},
      {{"--year", "2147483648", out}, 2, "--year must be a whole number"},
      {{"--scale", "9", out}, 2, "--scale must be a whole number from 1 to 8"},
      {{"--scale", "0", out}, 2, "--scale must be a whole number from 1 to 8"},
      {{"--font-px", "5", out}, 2, "--font-px must be a whole number from 6 to 72"},
      {{"--font", "No Such Family", out}, 2, "no installed font family is called 'No Such Family'"},
      {{"--no-lines=yes", out}, 2, "--no-lines takes no value"},
      {{"--bogus", out}, 2, "unknown option '--bogus'"},
      {{out, "--year"}, 2, "--year needs a value"},
      {{}, 2, "no OUTPUT given"},
      {{out, Path("second.png")}, 2, "only one OUTPUT may be given"},
      {{Path("out.jpg")}, 2, "OUTPUT must end in .png or .pdf"},
      {{Path("png")}, 2, "OUTPUT must end in .png or .pdf"},
      {{"--year", "10000", out}, 1, "Invalid argument to date encode."},
      {{"--year", "-1900", out}, 1, "Invalid argument to date encode."},
      {{"--year", "10000", Path("out.pdf")}, 1, "Invalid argument to date encode."},
      {{Path("missing/out.png")}, 1, "cannot write"},
      {{Path("plain.txt/out.png")}, 1, "cannot write"},
      {{"--font-px", "72", "--scale", "8", out}, 1, "more than an export can hold"},
  };
  // plain.txt is a regular file, so the row writing to plain.txt/out.png needs a directory where a
  // file stands; it is also the one entry every row must leave behind.
  QFile plain(Path("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  for (const Failure& row : table) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    const Outcome run = Render(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode);
    // Every message carries the tool's name as a prefix and fits on a single line, checked by
    // counting exactly one newline.
    EXPECT_TRUE(run.err.startsWith("anoteca-render: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(row.says)) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    // Checked after every row: no partial or temporary file may remain, whatever the failure.
    EXPECT_EQ(Files(), QStringList{"plain.txt"});
  }
}

TEST_F(RenderTool, ExistingFileIsKeptOnFailureAndReplacedWhole) {
  const QByteArray old = "the previous sheet";
  // Upper- and mixed-case extensions must still be recognised, and a name starting with a dash
  // must still be usable as OUTPUT.
  for (const QString name : {"sheet.png", "sheet.pdf", "sheet.PNG", "-sheet.PdF"}) {
    SCOPED_TRACE(name.toStdString());
    const QString path = Path(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    // One failure comes while drawing (year 10000) and one while reading options (columns 7);
    // neither may touch the old bytes.
    for (const QStringList& failing : {QStringList{"--year", "10000", path}, QStringList{"--columns", "7", path}}) {
      EXPECT_NE(Render(failing).exitCode, 0);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), old);
      file.close();
    }
    // The old file is the only entry, so a failed run leaves no temporary sibling either.
    EXPECT_EQ(Files(), QStringList{name});

    // The "--" ends the options so "-sheet.PdF" is read as OUTPUT, and --today=date checks the
    // joined form of an option.
    ASSERT_EQ(Render({"--today=2026-03-15", "--", path}).exitCode, 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    file.close();
    // The expected file signature follows the extension compared without case, so sheet.PNG must
    // be a PNG and -sheet.PdF a PDF.
    EXPECT_TRUE(now.startsWith(name.endsWith(".png", Qt::CaseInsensitive) ? "\x89PNG" : "%PDF"));
    EXPECT_EQ(Files(), QStringList{name});
    // Removed so the next name's directory listing holds only that name.
    QFile::remove(path);
  }
}

TEST_F(RenderTool, AnOutputThatIsADirectoryIsLeftAlone) {
  // The name passes the .png check, so the tool must fail when writing, with exit code 1, and
  // leave the directory in place.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  const Outcome run = Render({Path("folder.png")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("is a directory")) << run.err.toStdString();
  EXPECT_TRUE(QFileInfo(Path("folder.png")).isDir());
  EXPECT_EQ(Files(), QStringList{"folder.png"});
}

// The README's year with holidays, marks and week numbers (tools/examples.sh).
QStringList YourYear() {
  // ANOTECA_SOURCE_DIR is joined to the literal by string-literal concatenation, so it must be a
  // string literal macro.
  const QString docs = ANOTECA_SOURCE_DIR "/docs/";
  return {"--today", "2026-03-18", "--holidays", "pt", "--marks", docs + "ferias-2026.ics",
          "--marks", docs + "prazos-2026.txt:#ffc8c8", "--week-numbers"};
}

TEST_F(RenderTool, TheReadmePicturesAreWhatTheToolDraws) {
  struct Picture {
    QStringList args;
    const char* file;
  };
  for (const Picture& picture :
       {Picture{{"--today", "2026-03-18"}, "export-2026.png"},
        Picture{{"--today", "2026-03-18", "--columns", "6", "--start-day", "monday", "--display-year", "--scale", "2"},
                "export-2026-six-columns-2x.png"},
        Picture{YourYear(), "year-2026.png"}, Picture{YourYear() << "--print-look", "year-2026-paper.png"}}) {
    SCOPED_TRACE(picture.file);
    ASSERT_EQ(Render(picture.args + QStringList{Path("picture.png")}).exitCode, 0);
    const QImage committed = Load(QString(ANOTECA_SOURCE_DIR "/docs/") + picture.file);
    ASSERT_FALSE(committed.isNull());
    // The committed pictures must match the tool's output pixel for pixel, so any change to
    // drawing means redrawing them.
    EXPECT_TRUE(Load(Path("picture.png")) == committed) << "redraw it with the README's command";
  }
}

TEST(RenderToolColours, ADarkDesktopThemeChangesNothing) {
  ExportOptions options;
  options.todayKind = TodayKind::Date;
  options.today = kToday;
  const QImage light = RenderImage(options);
  const QPalette saved = QApplication::palette();
  // Rendering is repeated under a dark application palette; the palette is restored before the
  // comparison so later tests in this process draw with the original one.
  QApplication::setPalette(QPalette(QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30)));
  const QImage themed = RenderImage(options);
  QApplication::setPalette(saved);
  EXPECT_TRUE(themed == light);
}

TEST(RenderToolText, HelpNamesEveryOptionAndVersionTheRelease) {
  const Outcome help = Render({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--year", "--columns", "--start-day", "--border", "--no-lines", "--flat",
                             "--display-year", "--month-mode", "--today", "--scale", "--font", "--font-px",
                             "--paper", "--print-look", "--screen-look", "--marks", "--strict-marks", "--holidays", "--week-numbers",
                             "--lang", "--color", "--monochrome", "--no-legend", "--help", "--version"})
    EXPECT_TRUE(help.out.contains(option)) << option;
  // Every help line, including the empty last piece after the final newline, is at most 80
  // characters.
  for (const QString& line : help.out.split('\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
  const Outcome version = Render({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The version output is one exact line built from the ANOTECA_VERSION literal.
  EXPECT_EQ(version.out, "anoteca-render " ANOTECA_VERSION "\n");
}

// Every property the window's form description sets, in one line.
std::string Describe(const TDRYearCal& c) {
  // Booleans stream as 0 or 1, so DisplayYear and Ctl3D print as two adjacent digits; enums and
  // small integers are cast to int so they print as numbers.
  std::ostringstream text;
  text << c.DisplayYear() << c.Ctl3D() << ' ' << ColorName(c.MonthColor()) << ' ' << ColorName(c.CurMonthColor())
       << ' ' << int{c.CurMonthMode()} << ' ' << ColorName(c.SaturdayColor()) << ' ' << ColorName(c.SundayColor())
       << ' ' << ColorName(c.WeekColor()) << ' ' << ColorName(c.CurDayColor()) << ' ' << ColorName(c.LineColor())
       << ' ' << int{c.NumColumns()} << ' ' << int{c.VertDayGap()} << '/' << int{c.HorzDayGap()} << '/'
       << int{c.VertMonthGap()} << '/' << int{c.HorzMonthGap()} << ' ' << c.Lines() << ' ' << int{c.Border()} << ' '
       << int{c.StartingDay()} << ' ' << ColorName(c.Color()) << ' ' << c.Font().Name << ' ' << c.Font().Height
       << ' ' << ColorName(c.Font().Color) << ' ' << int{c.Font().Style};
  return text.str();
}

TEST(RenderToolDefaults, AreTheWindowsStoredValues) {
  Window window(kToday);
  TDRYearCal exported;
  ApplyOptions(exported, ExportOptions{});
  // Default-constructed export options must give the calendar every property the window's stored
  // calendar has, compared as one line so a failure shows all of them.
  EXPECT_EQ(Describe(exported), Describe(*window.Form().DRYearCal1));
}

// Marks read before the application starts are the sheet's only when read
// for its years, and a fault in them is thrown when the sheet takes them.
TEST(RenderToolEarlyMarks, AreTakenForTheirYearsAndKeepTheirFaultUntilThen) {
  QTemporaryDir dir;
  QFile list(dir.filePath("dates.txt"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("2026-05-01 this year\n2027-05-01 next year\n");
  list.close();
  SheetContent content;
  content.marks.push_back({list.fileName().toStdString(), std::nullopt});

  // The marks are read for 2026 to 2026 when EarlyMarks is built.
  EarlyMarks early(content, 2026, 2026);
  ASSERT_TRUE(list.remove());  // taken for its years, nothing is read again
  // Taken for the same years after the file was deleted, the legend still holds the 2026 entry
  // alone, so nothing is read again.
  EXPECT_EQ(early.Take(content, 2026, 2026).Legend().size(), 1u);

  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("2026-05-01 this year\n2027-05-01 next year\n");
  list.close();
  // The file is written again so a Take for other years can read it.
  EarlyMarks stale(content, 2026, 2026);  // the year turned before the sheet took them
  const SheetMarks taken = stale.Take(content, 2027, 2027);
  const std::vector<MarkedSpan>& next = taken.Legend();
  ASSERT_EQ(next.size(), 1u);
  // Taken for 2027 instead, the legend holds only the 2027 line, so marks read for other years are
  // not used.
  EXPECT_EQ(next[0].text, "next year");

  content.marks[0].path = dir.filePath("missing.txt").toStdString();
  // Building with a missing file does not throw; the MarksError comes only from Take.
  EarlyMarks failed(content, 2026, 2026);  // no throw yet
  EXPECT_THROW(failed.Take(content, 2026, 2026), MarksError);
}

}  // namespace
