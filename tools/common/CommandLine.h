#pragma once
// The command line of anoteca-render and anoteca-pick, read the same way by
// both: --name value and --name=value, "--" before arguments that start with
// a dash, --help and --version, and every usage error as one line
// "<program>: <what is wrong> (see --help)" with exit status 2.
//
// A program declares each option in one line and reads it in its own code:
//   CommandLine cli("anoteca-pick", "Shows one year calendar.");
//   cli.Option("columns", "C", "month columns: 1, 2, 3, 4 (default) or 6");
//   if (auto status = cli.Parse(argc, argv, [&] { columns = cli.Choose<int>("columns", {{"4", 4}, {"6", 6}}); }))
//     return *status;

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QCommandLineParser;

// A command line that cannot be followed; the message names the option and
// what it accepts.
class UsageError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class CommandLine final {
public:
  static constexpr int kExitUsage = 2;

  // `summary` is the help's paragraph under the usage line.
  CommandLine(QString program, QString summary);
  ~CommandLine();
  CommandLine(CommandLine&&) noexcept;
  CommandLine& operator=(CommandLine&&) noexcept;

  // Declarations, in the order --help lists them. `help` may hold line
  // breaks; the lines after the first are indented under it.
  CommandLine& Flag(const QString& name, const QString& help);
  CommandLine& Option(const QString& name, const QString& valueName, const QString& help);
  // One argument that is not an option, required (OUTPUT); none declared
  // means none accepted.
  CommandLine& Positional(const QString& name, const QString& help);
  // Text --help prints after the options.
  CommandLine& Epilogue(const QString& text);

  // Reads argv[1..argc-1], then runs `read`, which turns the values into the
  // program's settings and throws UsageError for one it cannot use. Gives the
  // status to exit with when the program should stop (0 after --help or
  // --version, kExitUsage after a usage error, with its line on `err`), and
  // nothing when the program goes on.
  std::optional<int> Parse(int argc, const char* const* argv, const std::function<void()>& read, std::ostream& out,
                           std::ostream& err);
  std::optional<int> Parse(int argc, const char* const* argv, const std::function<void()>& read);

  // After Parse: whether an option was given, and its last value.
  bool IsSet(const QString& name) const;
  QString Value(const QString& name) const;
  // Every value of an option given more than once, in the order given.
  QStringList Values(const QString& name) const;
  // The same values as the user typed them: the exact bytes of a file name,
  // even where they are not valid in the locale's encoding.
  QList<QByteArray> ValueBytes(const QString& name) const;
  // The value as a whole decimal number in [low, high]; a sign only where
  // low is negative. Throws UsageError naming the range.
  std::int64_t Int(const QString& name, std::int64_t low, std::int64_t high) const;
  // The value as one of the named choices. Throws UsageError listing them.
  template <typename T>
  T Choose(const QString& name, std::initializer_list<std::pair<const char*, T>> choices) const {
    const QString text = Value(name);
    QStringList accepted;
    for (const auto& [word, value] : choices) {
      if (text == QLatin1String(word)) return value;
      accepted << QLatin1String(word);
    }
    throw UsageError(MustBe(name, accepted, text));
  }

  // The positional argument as the user typed it: the exact bytes, even
  // where they are not valid in the locale's encoding, and as text for
  // messages (undecodable bytes shown as U+FFFD).
  QByteArray PositionalBytes() const;
  QString PositionalText() const;

  // The usage error line (without its newline), for a check that can only
  // be made after Parse, such as whether a font is installed.
  int Fail(const std::string& message, std::ostream& err) const;
  int Fail(const std::string& message) const;

  QString HelpText() const;
  QString VersionText() const;
  const QString& Program() const { return program_; }

  // "--columns must be 1, 2, 3, 4 or 6, not '5'".
  static std::string MustBe(const QString& name, const QStringList& accepted, const QString& text);
  static QString Quoted(const QString& text);

private:
  struct Declared {
    QString name, valueName, help;
  };
  QString ShownText(const QString& parsed) const;
  QByteArray BytesOf(const QString& parsed) const;

  QString program_, summary_, epilogue_;
  std::vector<Declared> options_;
  std::optional<Declared> positional_;
  std::unique_ptr<QCommandLineParser> parser_;
  // Arguments given to the parser as a stand-in because their bytes do not
  // survive decoding: stand-in text and the bytes it stands for.
  std::vector<std::pair<QString, QByteArray>> standIns_;
};
