// The programs as a careless or hostile user runs them: file names that are
// not UTF-8 or carry terminal controls, suffixes in any case, FIFOs and
// planted links, a display that is not there, signals in mid-export and
// scale factors no picture can hold. Each run is a real process, its
// arguments passed as raw bytes.

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PrivateFonts.h"
#include "tests/support/RawProcess.h"

namespace {

// The environment with neither a display nor a platform.
const std::vector<std::pair<std::string, std::optional<std::string>>> kNoDisplay = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};

// The largest sheet an export accepts: 14560 x 4608 pixels, 256 MiB.
const std::vector<std::string> kLargest = {"--columns", "6", "--font-px", "30", "--scale", "8"};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every name in a folder, as bytes.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One line, printable: nothing below 0x20 but its final newline, no DEL.
bool OnePrintableLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return false;
  return true;
}

class RenderProcess : public ::testing::Test {
protected:
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  static RawRun Render(std::vector<std::string> args, RawCommand command = {}) {
    command.argv = {ANOTECA_RENDER};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    command.env.insert(command.env.begin(), kNoDisplay.begin(), kNoDisplay.end());
    return RunRaw(command);
  }
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
};

TEST_F(RenderProcess, NamesAreKeptByteForByteAndSuffixesInAnyCase) {
  struct Row {
    std::string name;
    const char* magic;
  };
  const std::vector<Row> table = {
      {"caf\xe9.png", "\x89PNG"},      // Latin-1, not UTF-8
      {"caf\xc3\xa9.png", "\x89PNG"},  // the same word in UTF-8: another file
      {"a.PNG", "\x89PNG"},
      {"b.PdF", "%PDF"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const RawRun run = Render({"--today", "2026-03-15", Path(row.name)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Read(Path(row.name)).substr(0, 4), row.magic);
  }
  std::vector<std::string> expected;
  for (const Row& row : table) expected.push_back(row.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder), expected);
}

TEST_F(RenderProcess, ErrorLinesShowControlsAndForeignBytesEscaped) {
  struct Row {
    std::string name, shown;
  };
  const std::vector<Row> table = {
      {"no\x1b[2J\x1b]0;pwned\a/x.png", "no\\x1b[2J\\x1b]0;pwned\\x07/x.png"},
      {"line\nbreak/x.png", "line\\x0abreak/x.png"},
      {"caf\xe9/x.png", "caf\\xe9/x.png"},
      {"c1\xc2\x9b" "31m/x.png", "c1\\xc2\\x9b31m/x.png"},
      {"caf\xc3\xa9/x.png", "caf\xc3\xa9/x.png"},  // well-formed UTF-8 stays as it is
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.shown);
    const RawRun run = Render({row.name});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(OnePrintableLine(run.err)) << run.err;
    EXPECT_EQ(run.err, "anoteca-render: cannot write " + row.shown + ": No such file or directory.\n");
  }
}

TEST_F(RenderProcess, DrawsOffScreenWhateverPlatformTheEnvironmentNames) {
  std::string first;
  for (const char* platform : {"", "xcb", "wayland", "offscreen"}) {
    SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + platform);
    RawCommand command;
    command.env = {{"QT_QPA_PLATFORM", platform}};
    const RawRun run = Render({"--today", "2026-03-15", Path("sheet.png")}, command);
    EXPECT_EQ(run.exitCode, 0) << run.err << " signal " << run.signal;
    const std::string png = Read(Path("sheet.png"));
    if (first.empty()) first = png;
    EXPECT_EQ(png, first);
  }
  EXPECT_EQ(first.substr(0, 4), "\x89PNG");
}

TEST_F(RenderProcess, ThePathIsCheckedBeforeTheSheetIsDrawn) {
  // Drawing the largest sheet needs 256 MiB for its image alone; under this
  // cap only a run that never draws can give the path's own error.
  RawCommand capped;
  capped.addressSpaceCap = 200ull << 20;
  ASSERT_EQ(mkdir(Path("folder.png").c_str(), 0755), 0);
  struct Row {
    std::string path, reason;
  };
  for (const Row& row : {Row{Path("missing/sheet.png"), "No such file or directory"},
                         Row{Path("folder.png"), "it is a directory"}}) {
    SCOPED_TRACE(row.path);
    std::vector<std::string> args = kLargest;
    args.push_back(row.path);
    const RawRun run = Render(args, capped);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "anoteca-render: cannot write " + row.path + ": " + row.reason + ".\n");
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"folder.png"});
}

// The year above a paper sheet lives in the sheet's own image: a 239 MiB
// picture (13216 x 4744 pixels) is drawn under a cap that leaves room for it
// once and not twice.
TEST_F(RenderProcess, APaperSheetsHeadingCostsNoSecondImage) {
  RawCommand capped;
  capped.addressSpaceCap = 400ull << 20;
  const RawRun run =
      Render({"--print-look", "--scale", "8", "--columns", "6", "--font-px", "27", Path("sheet.png")}, capped);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Read(Path("sheet.png")).substr(0, 4), "\x89PNG");
}

TEST_F(RenderProcess, AFifoGetsTheSameBytesAsAFile) {
  ASSERT_EQ(Render({"--today", "2026-03-15", Path("file.png")}).exitCode, 0);
  ASSERT_EQ(mkfifo(Path("fifo.png").c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = Read(Path("fifo.png")); });
  const RawRun run = Render({"--today", "2026-03-15", Path("fifo.png")});
  reader.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(received, Read(Path("file.png")));
  struct stat fifo {};
  ASSERT_EQ(lstat(Path("fifo.png").c_str(), &fifo), 0);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

TEST_F(RenderProcess, ALinkPlantedByAnotherUserInAStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  const std::string shared = Path("tmp");
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  std::ofstream(Path("victim")) << "private";
  ASSERT_EQ(chmod(Path("victim").c_str(), 0600), 0);
  const std::string link = shared + "/sheet.png";
  ASSERT_EQ(symlink("../victim", link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);

  const RawRun run = Render({link});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "anoteca-render: will not follow the link " + link + ": it is in the shared folder " + shared +
                         " and belongs to neither you nor the folder's owner.\n");
  EXPECT_EQ(Read(Path("victim")), "private");
  EXPECT_EQ(Names(shared), std::vector<std::string>{"sheet.png"});
}

TEST_F(RenderProcess, ASignalInMidExportLeavesNoTemporaryFile) {
  // Where the file system has no unnamed files, the temporary file has a
  // name from before drawing starts until the sheet is in place. Every
  // signal that ends the program takes it away first (those that dump a
  // core are left out here: a core file is no business of this test).
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPWR,
                           SIGRTMIN + 2, SIGRTMAX}) {
    SCOPED_TRACE(strsignal(signal));
    RawCommand command{{ANOTECA_RENDER}, kNoDisplay, 0};
    command.env.push_back({"LD_PRELOAD", NO_UNNAMED_FILES});
    command.argv.insert(command.argv.end(), kLargest.begin(), kLargest.end());
    command.argv.push_back(Path("sheet.png"));
    RawChild child(command);
    bool seen = false;
    for (int i = 0; i < 2000 && !seen; ++i) {
      seen = !Names(folder).empty();
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(seen) << "no temporary file appeared";
    ASSERT_EQ(Names(folder).size(), 1u);
    EXPECT_TRUE(Names(folder)[0].starts_with(".anoteca-render-")) << Names(folder)[0];
    kill(child.Pid(), signal);
    const RawRun run = child.Finish();
    EXPECT_EQ(run.signal, signal) << run.err;
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
  }
  // Left to finish, the named temporary file becomes the sheet.
  RawCommand command;
  command.env = {{"LD_PRELOAD", NO_UNNAMED_FILES}};
  EXPECT_EQ(Render({Path("sheet.png")}, command).exitCode, 0);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"sheet.png"});
}

// A sheet larger than the user lets a file grow (ulimit -f) is a write
// error in one line, with unnamed temporary files and without, and leaves
// neither a file nor a piece of one.
TEST_F(RenderProcess, AFileSizeLimitIsAWriteErrorNotASignal) {
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "unnamed temporary files" : "named temporary files");
    RawCommand command;
    command.fileSizeCap = 64 * 1024;
    if (!unnamedFiles) command.env = {{"LD_PRELOAD", NO_UNNAMED_FILES}};
    const RawRun run = Render({"--scale", "4", Path("sheet.png")}, command);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "anoteca-render: cannot write " + Path("sheet.png") + ": File too large.\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
  }
}

TEST_F(RenderProcess, WithoutTheCalendarsFontItRefusesUnlessAnotherIsNamed) {
  RawCommand coreOnly;
  coreOnly.env = {{"FONTCONFIG_FILE", WritePrivateFontConfig(Path("fontconfig"), DejaVuCoreFiles())}};
  const RawRun refused = Render({Path("sheet.png")}, coreOnly);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "anoteca-render: the calendar's font \"DejaVu Sans Condensed\" is not installed: install the package "
            "fonts-dejavu-extra, or name an installed font with --font.\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"fontconfig"});

  const RawRun named = Render({"--font", "DejaVu Sans", Path("sheet.png")}, coreOnly);
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(Read(Path("sheet.png")).substr(0, 4), "\x89PNG");
}

// Fonts the sheet needs and the machine lacks are named once on stderr:
// with no font at all the error box itself is drawn in boxes, and names in a
// script no font has would be. The exporter refuses such names; the windows
// open all the same. Each run sees only the fonts it is given.
TEST(FontProcess, AMissingFontOrScriptIsSaidOnceOnStderr) {
  QTemporaryDir dir;
  const std::string none = WritePrivateFontConfig(dir.path().toStdString() + "/none", {});
  std::vector<std::string> condensed = DejaVuCoreFiles();
  condensed.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf");
  const std::string withDesignFont = WritePrivateFontConfig(dir.path().toStdString() + "/condensed", condensed);
  const std::string out = dir.path().toStdString() + "/sheet.png";
  const std::string myanmar = "no installed font has the Myanmar letters of the names --lang my writes, so they would "
                              "be drawn as boxes: install a font with them, such as the package fonts-noto-core.\n";
  const std::string noFont = "The calendar's font \"DejaVu Sans Condensed\" is not installed, nor any font whose "
                             "digits measure 6 x 13 pixels, so the calendar may not fit the window: install the "
                             "package fonts-dejavu-extra.\n";
  struct Row {
    std::vector<std::string> argv;
    std::string fonts;
    int exitCode;  // -1: a window, ended by the test
    std::string says;
  };
  const std::vector<Row> table = {
      {{ANOTECA_RENDER, "--lang", "my", out}, withDesignFont, 1, "anoteca-render: " + myanmar},
      {{ANOTECA_RENDER, "--lang", "ru", out}, withDesignFont, 0, ""},
      {{ANOTECA_PICK, "--lang", "my"}, withDesignFont, -1, "anoteca-pick: " + myanmar},
      {{ANOTECA_PICK, "--lang", "fr"}, withDesignFont, -1, ""},
      {{ANOTECA_PICK}, none, -1, "anoteca-pick: " + noFont},
      {{ANOTECA_WINDOW}, none, -1, "anoteca: " + noFont},
  };
  // Every row runs at once: the windows wait out their seconds side by side.
  std::vector<std::unique_ptr<RawChild>> children;
  for (const Row& row : table) {
    RawCommand command{row.argv, {{"QT_QPA_PLATFORM", "offscreen"}, {"FONTCONFIG_FILE", row.fonts}}, 0};
    children.push_back(std::make_unique<RawChild>(command));
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Row& row = table[i];
    SCOPED_TRACE(row.argv.front() + (row.argv.size() > 1 ? " " + row.argv[1] + " " + row.argv[2] : "") + " with " +
                 row.fonts);
    // A window runs until it is ended: by then it has said all it says.
    const RawRun run = children[i]->Finish(row.exitCode < 0 ? 4 : 60);
    if (row.exitCode >= 0) EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    else EXPECT_TRUE(run.timedOut) << "the window did not stay open: " << run.err;
    // Qt's own notices may come first; the program's line comes once.
    std::string ours;
    for (std::size_t at = 0, end; at < run.err.size(); at = end + 1) {
      end = run.err.find('\n', at);
      if (end == std::string::npos) end = run.err.size();
      const std::string line = run.err.substr(at, end - at + 1);
      if (line.starts_with("anoteca")) ours += line;
    }
    EXPECT_EQ(ours, row.says) << run.err;
  }
}

// The main window and the pick demo, off-screen, under a cap far below what
// a runaway picture would take: a scale factor they cannot draw at ends
// them at once, with the same words.
TEST(WindowProcess, RefusesAScaleFactorItsPictureCannotHold) {
  struct Row {
    const char* program;
    const char* factor;
    std::string says;
  };
  const std::vector<Row> table = {
      {ANOTECA_WINDOW, "100",
       "anoteca: at the screen's scale factor 100 the window would be 60400 x 37000 pixels, more than a "
       "picture can hold (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_WINDOW, "0", "anoteca: the screen's scale factor 0 is not a positive number (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_WINDOW, "nan", "anoteca: the screen's scale factor nan is not a positive number (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_WINDOW, "-2", "anoteca: the screen's scale factor -2 is not a positive number (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_PICK, "1000",
       "anoteca-pick: at the screen's scale factor 1000 the window would be 604000 x 361000 pixels, more than a "
       "picture can hold (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_PICK, "100",
       "anoteca-pick: at the screen's scale factor 100 the window would be 60400 x 36100 pixels, more than a "
       "picture can hold (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_PICK, "0", "anoteca-pick: the screen's scale factor 0 is not a positive number (see QT_SCALE_FACTOR)\n"},
      {ANOTECA_PICK, "nan",
       "anoteca-pick: the screen's scale factor nan is not a positive number (see QT_SCALE_FACTOR)\n"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.program) + " with QT_SCALE_FACTOR=" + row.factor);
    RawCommand command{{row.program, "--year", "2001"},
                       {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", row.factor}},
                       2ull << 30};
    if (std::string(row.program) == ANOTECA_WINDOW) command.argv.resize(1);  // the window takes no options
    const RawRun run = RunRaw(command, 30);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1) << "signal " << run.signal;
    // Its own line comes last, after any notice of Qt's about the session.
    EXPECT_TRUE(run.err.ends_with(row.says)) << run.err;
  }
}

}  // namespace
