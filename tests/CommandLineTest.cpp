// The command line both tools share: the forms an option may take, one
// wording for every usage error, --help and --version, and a file name
// given back byte for byte.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/common/CommandLine.h"

namespace {

struct Parsed {
  std::optional<int> status;
  std::string out, err;
  bool read = false;  // whether the program's reading ran
  std::int64_t size = 0;
  QString colour;
};

// A tool with a flag, a number, a choice and one OUTPUT, as the real ones have.
Parsed Parse(std::vector<const char*> args) {
  CommandLine cli("tool", "Draws a thing.");
  cli.Positional("OUTPUT", "where it goes");
  cli.Option("size", "N", "how big, 1 to 9");
  cli.Option("colour", "red|blue", "its colour");
  cli.Flag("plain", "no frame");
  args.insert(args.begin(), "tool");
  Parsed run;
  std::ostringstream out, err;
  run.status = cli.Parse(
      static_cast<int>(args.size()), args.data(),
      [&] {
        run.read = true;
        if (cli.IsSet("size")) run.size = cli.Int("size", 1, 9);
        if (cli.IsSet("colour")) run.colour = cli.Choose<QString>("colour", {{"red", "R"}, {"blue", "B"}});
      },
      out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(CommandLine, ReadsEveryFormOfAnOption) {
  struct Case {
    std::vector<const char*> args;
    std::int64_t size;
  };
  const std::vector<Case> table = {
      {{"--size", "3", "a.png"}, 3},
      {{"--size=3", "a.png"}, 3},
      {{"a.png", "--size", "3"}, 3},         // options after the file name
      {{"--size", "2", "--size=4", "a.png"}, 4},  // the last one counts
      {{"--size", "3", "--", "a.png"}, 3},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.args[0]);
    const Parsed run = Parse(c.args);
    EXPECT_EQ(run.status, std::nullopt) << run.err;
    EXPECT_EQ(run.size, c.size);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CommandLine, EveryUsageErrorIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  const std::vector<Case> table = {
      {{"--x", "a.png"}, "tool: unknown option '--x' (see --help)\n"},
      {{"--x=1", "a.png"}, "tool: unknown option '--x' (see --help)\n"},
      {{"-q", "a.png"}, "tool: unknown option '-q' (see --help)\n"},
      // Qt's own options are not read, and are named as typed.
      {{"-platform", "xcb", "a.png"}, "tool: unknown option '-platform' (see --help)\n"},
      {{"a.png", "-reverse"}, "tool: unknown option '-reverse' (see --help)\n"},
      {{"a.png", "--size"}, "tool: --size needs a value (see --help)\n"},
      {{"--plain=yes", "a.png"}, "tool: --plain takes no value (see --help)\n"},
      {{}, "tool: no OUTPUT given (see --help)\n"},
      {{"a.png", "b.png"}, "tool: only one OUTPUT may be given, not also 'b.png' (see --help)\n"},
      {{"--size", "10", "a.png"}, "tool: --size must be a whole number from 1 to 9, not '10' (see --help)\n"},
      {{"--size", " 3", "a.png"}, "tool: --size must be a whole number from 1 to 9, not ' 3' (see --help)\n"},
      {{"--size", "+3", "a.png"}, "tool: --size must be a whole number from 1 to 9, not '+3' (see --help)\n"},
      {{"--colour", "green", "a.png"}, "tool: --colour must be red or blue, not 'green' (see --help)\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.err);
    const Parsed run = Parse(c.args);
    EXPECT_EQ(run.status, CommandLine::kExitUsage);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // A line the parser rejects never reaches the program's own reading.
  EXPECT_FALSE(Parse({"--x", "a.png"}).read);
}

TEST(CommandLine, HelpAndVersionNeedNothingElse) {
  for (const char* help : {"--help", "-h"}) {
    const Parsed run = Parse({help});  // no OUTPUT, yet no error
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Usage: tool [options] OUTPUT\n\nDraws a thing.\n", 0), 0u) << run.out;
    for (const char* entry : {"  OUTPUT                where it goes\n", "  --size N              how big, 1 to 9\n",
                              "  --plain               no frame\n", "  -h, --help", "  --version"})
      EXPECT_NE(run.out.find(entry), std::string::npos) << entry;
  }
  const Parsed version = Parse({"--version", "--size", "99"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tool " ANOTECA_VERSION "\n");
}

// The exact bytes of a file name, including ones that are not UTF-8 and
// names that start with a dash after "--".
TEST(CommandLine, FileNameKeepsItsBytes) {
  struct Case {
    std::vector<const char*> args;
    QByteArray bytes;
    QString shown;
  };
  const std::vector<Case> table = {
      {{"Mar\xc3\xa7o.png"}, "Mar\xc3\xa7o.png", QString::fromUtf8("Março.png")},
      {{"Mar\xe7o.png"}, "Mar\xe7o.png", QString::fromUtf8("Mar\uFFFDo.png")},
      {{"--size", "2", "\xff\xfe.png"}, "\xff\xfe.png", QString::fromUtf8("\uFFFD\uFFFD.png")},
      {{"--", "-\xe7.png"}, "-\xe7.png", QString::fromUtf8("-\uFFFD.png")},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.bytes.toStdString());
    CommandLine cli("tool", "");
    cli.Positional("OUTPUT", "");
    cli.Option("size", "N", "");
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "tool");
    std::ostringstream out, err;
    ASSERT_EQ(cli.Parse(static_cast<int>(args.size()), args.data(), [] {}, out, err), std::nullopt) << err.str();
    EXPECT_EQ(cli.PositionalBytes(), c.bytes);
    EXPECT_EQ(cli.PositionalText(), c.shown);
  }
}

// An option's value is a file name too: --marks, in either form, keeps the
// bytes it was typed with.
TEST(CommandLine, OptionValueKeepsItsBytes) {
  CommandLine cli("tool", "");
  cli.Option("marks", "FILE", "");
  std::vector<const char*> args = {"tool", "--marks", "\xff\xfe.ics", "--marks=f\xe9rias.ics", "--marks",
                                   "Mar\xc3\xa7o.txt", "--marks=-\xe7.ics"};
  std::ostringstream out, err;
  ASSERT_EQ(cli.Parse(static_cast<int>(args.size()), args.data(), [] {}, out, err), std::nullopt) << err.str();
  const QList<QByteArray> expected = {"\xff\xfe.ics", "f\xe9rias.ics", "Mar\xc3\xa7o.txt", "-\xe7.ics"};
  EXPECT_EQ(cli.ValueBytes("marks"), expected);
  EXPECT_EQ(cli.Values("marks").at(2), QString::fromUtf8("Março.txt"));
  EXPECT_EQ(cli.Values("marks").at(1), QString::fromUtf8("f\uFFFDrias.ics")) << "the text shows what it could not decode";
}

}  // namespace

namespace {

// Help of any length is flowed into lines that fit an 80-column terminal,
// each under the first, with every word kept in order.
TEST(CommandLineHelp, FitsEightyColumns) {
  CommandLine cli("tool", "Draws a thing.");
  const QString words = "one of the sheet's colours, repeatable; ROLE is month, current-month, saturday, sunday, "
                        "week, today, line, background, text, mark;\nCOLOR is #rrggbb or a name such as darkred";
  cli.Option("color", "ROLE=COLOR", words);
  cli.Option("a-rather-long-option-name", "VALUE", "short");
  const QString help = cli.HelpText();
  for (const QString& line : help.split('\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
  const qsizetype at = help.indexOf("--color");
  ASSERT_GE(at, 0);
  const QString entry = help.mid(at, help.indexOf("--a-rather") - at);
  EXPECT_EQ(entry.mid(QString("--color ROLE=COLOR").size()).simplified(), words.simplified());
  EXPECT_TRUE(help.contains("  --a-rather-long-option-name VALUE\n                        short\n"));
}

}  // namespace
