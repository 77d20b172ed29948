/*
 * Collects declared options, one optional positional argument and help text, then parses argv with
 * a QCommandLineParser built afresh on each Parse. Arguments whose bytes do not round-trip through
 * QFile's decoding become lone-surrogate texts recorded in standIns_, so the accessors can return
 * the exact bytes or a displayable text. Parse returns an exit code when the program should stop
 * (help, version or a usage error) and nullopt once the read callback has run without a
 * UsageError.
 */
#include "tools/common/CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <charconv>
#include <iostream>

#include "platform/TerminalText.h"

namespace {

// The column where every entry's help starts; a name too long to leave two spaces before it pushes
// the help onto the next line.
constexpr qsizetype kHelpColumn = 24;
// A terminal's usual width: no line of the help is longer.
constexpr qsizetype kHelpWidth = 80;

// The help of one entry as lines of at most `width` characters, broken
// between words (a word longer than that stands alone on its line).
QStringList Flowed(const QString& help, qsizetype width) {
  // Starts with one empty line, so an empty help yields a single empty line.
  QStringList lines{QString()};
  for (const QString& word : help.simplified().split(' ', Qt::SkipEmptyParts)) {
    // A new line starts only when the current one is not empty, so a word longer than width sits
    // alone instead of leaving an empty line. At width 56, a 50-character line plus a space and a
    // 6-letter word makes 57, so the word breaks.
    if (!lines.back().isEmpty() && lines.back().size() + 1 + word.size() > width) lines.push_back(QString());
    lines.back() += (lines.back().isEmpty() ? "" : " ") + word;
  }
  return lines;
}

// One entry of the option list: the name column, then the help, flowed so
// that its further lines line up under its first.
QString HelpEntry(const QString& left, const QString& help) {
  QString text = "  " + left;
  // "  --name FILE" is 13 characters and is padded to 24. A left text of 21 or more characters (23
  // with the indent) leaves fewer than two spaces, so the help moves to a new line indented 24.
  if (text.size() + 2 > kHelpColumn) text += '\n' + QString(kHelpColumn, ' ');
  else text += QString(kHelpColumn - text.size(), ' ');
  // Help lines get 80 - 24 = 56 characters, and each further line is indented to the column.
  text += Flowed(help, kHelpWidth - kHelpColumn).join('\n' + QString(kHelpColumn, ' '));
  return text + '\n';
}

}  // namespace

CommandLine::CommandLine(QString program, QString summary) : program_(std::move(program)), summary_(std::move(summary)) {}
CommandLine::~CommandLine() = default;
CommandLine::CommandLine(CommandLine&&) noexcept = default;
CommandLine& CommandLine::operator=(CommandLine&&) noexcept = default;

CommandLine& CommandLine::Flag(const QString& name, const QString& help) { return Option(name, {}, help); }

CommandLine& CommandLine::Option(const QString& name, const QString& valueName, const QString& help) {
  options_.push_back({name, valueName, help});
  return *this;
}

CommandLine& CommandLine::Positional(const QString& name, const QString& help) {
  positional_ = Declared{name, {}, help};
  return *this;
}

CommandLine& CommandLine::Epilogue(const QString& text) {
  epilogue_ = text;
  return *this;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, const std::function<void()>& read) {
  return Parse(argc, argv, read, std::cout, std::cerr);
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, const std::function<void()>& read,
                                      std::ostream& out, std::ostream& err) {
  // A new parser on each call means an earlier Parse leaves no options or values behind; the
  // accessors read this parser afterwards.
  parser_ = std::make_unique<QCommandLineParser>();
  // Single-dash words are read as runs of short options, which is why the unknown-option message
  // below rebuilds the word as it was typed.
  parser_->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser_->setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  parser_->addOption(QCommandLineOption(QStringList{"h", "help"}));
  parser_->addOption(QCommandLineOption("version"));
  for (const Declared& option : options_) {
    if (option.valueName.isEmpty()) parser_->addOption(QCommandLineOption(option.name));
    else parser_->addOption(QCommandLineOption(option.name, option.help, option.valueName));
  }

  // An argument whose bytes do not survive decoding (a file name that is not
  // valid UTF-8) reaches the parser as a stand-in no decoded text can equal
  // (a lone surrogate), so its bytes can be given back exactly. Options keep
  // their decoded names, which must be seen; the value of a --name=VALUE
  // gets a stand-in of its own.
  QStringList args{program_};
  standIns_.clear();
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    QString text = QFile::decodeName(bytes);
    const auto standIn = [&](const QByteArray& value) {
      // The text is U+D800 followed by the argument's index, so argument 3 gives U+D800 then "3".
      // Each such text differs from every other one and from any decoded text.
      QString stand = QChar(0xD800) + QString::number(i);
      standIns_.emplace_back(stand, value);
      return stand;
    };
    const qsizetype equals = bytes.indexOf('=');
    // After "--", or for anything not starting with '-', the whole argument is checked; a dash
    // argument keeps its decoded text except for the value part of --name=VALUE.
    if (optionsEnded || !bytes.startsWith('-')) {
      if (QFile::encodeName(text) != bytes) text = standIn(bytes);
    } else if (bytes.startsWith("--") && equals > 2) {
      const QByteArray value = bytes.mid(equals + 1);
      if (QFile::encodeName(QFile::decodeName(value)) != value)
        text = QFile::decodeName(bytes.left(equals + 1)) + standIn(value);
    }
    // Set after this check, so "--" itself is added as decoded and the parser also ends its
    // options there.
    if (bytes == "--") optionsEnded = true;
    args << text;
  }

  if (!parser_->parse(args)) {
    const QStringList unknown = parser_->unknownOptionNames();
    if (!unknown.isEmpty()) {
      // The parser gives bare names; show the option as it was typed.
      QString shown = "-" + unknown.first();
      // Rebuilt as --name when the arguments hold --name or --name=..., and otherwise left with a
      // single dash.
      if (args.contains("--" + unknown.first()) ||
          !args.filter(QRegularExpression("^--" + QRegularExpression::escape(unknown.first()) + "=")).isEmpty())
        shown = "--" + unknown.first();
      // Single letters run together ("-platform", Qt's own option) are
      // read as -p -l ...: name the word as typed, not its first letter.
      if (!shown.startsWith("--")) {
        for (const QString& arg : args.mid(1)) {
          if (arg == "--") break;
          // Takes the first single-dash word longer than two characters whose second character is
          // the unknown letter, cut at '='. For "-platform" the parser reports p, and the message
          // names -platform.
          if (arg.size() > 2 && arg.startsWith('-') && !arg.startsWith("--") && arg.at(1) == unknown.first().at(0)) {
            shown = arg.section('=', 0, 0);
            break;
          }
        }
      }
      return Fail("unknown option " + Quoted(shown).toStdString(), err);
    }
    // These patterns match the parser's English error texts so they can be reworded; any other
    // text is passed on unchanged.
    static const QRegularExpression missing("^Missing value after '(.*)'\\.$");
    static const QRegularExpression unexpected("^Unexpected value after '(.*)'\\.$");
    const QString text = parser_->errorText();
    if (const auto match = missing.match(text); match.hasMatch())
      return Fail(match.captured(1).toStdString() + " needs a value", err);
    if (const auto match = unexpected.match(text); match.hasMatch())
      return Fail(match.captured(1).toStdString() + " takes no value", err);
    return Fail(text.toStdString(), err);
  }
  // Help and version are checked before the positional counts, so --help with stray arguments
  // still prints help and returns 0.
  if (parser_->isSet("help")) {
    out << HelpText().toStdString();
    return 0;
  }
  if (parser_->isSet("version")) {
    out << VersionText().toStdString();
    return 0;
  }

  const QStringList positional = parser_->positionalArguments();
  if (!positional_ && !positional.isEmpty())
    return Fail("unexpected argument " + Quoted(ShownText(positional.first())).toStdString(), err);
  if (positional_ && positional.isEmpty()) return Fail("no " + positional_->name.toStdString() + " given", err);
  if (positional_ && positional.size() > 1)
    return Fail("only one " + positional_->name.toStdString() + " may be given, not also " +
                    Quoted(ShownText(positional.at(1))).toStdString(),
                err);
  try {
    // read runs only after the argument counts pass, and a UsageError it throws becomes a failure
    // that returns kExitUsage.
    read();
  } catch (const UsageError& error) {
    return Fail(error.what(), err);
  }
  return std::nullopt;
}

QString CommandLine::ShownText(const QString& parsed) const {
  for (const auto& [standIn, bytes] : standIns_)
    if (standIn == parsed) return QString::fromLocal8Bit(bytes);
  return parsed;
}

bool CommandLine::IsSet(const QString& name) const { return parser_ && parser_->isSet(name); }

QString CommandLine::Value(const QString& name) const { return parser_ ? ShownText(parser_->value(name)) : QString(); }

QStringList CommandLine::Values(const QString& name) const {
  QStringList values;
  if (parser_)
    for (const QString& value : parser_->values(name)) values << ShownText(value);
  return values;
}

std::int64_t CommandLine::Int(const QString& name, std::int64_t low, std::int64_t high) const {
  const QString text = Value(name);
  const std::string digits = text.toStdString();
  std::int64_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // Accepts only digits, with an optional leading minus, that fill the whole value and lie within
  // [low, high]. "12x", "+5", " 5", the empty string and values that overflow int64 all fail.
  if (digits.empty() || error != std::errc() || stop != end || value < low || value > high)
    throw UsageError("--" + name.toStdString() + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not " + Quoted(text).toStdString());
  return value;
}

QByteArray CommandLine::BytesOf(const QString& parsed) const {
  for (const auto& [standIn, bytes] : standIns_)
    if (standIn == parsed) return bytes;
  return QFile::encodeName(parsed);
}

QByteArray CommandLine::PositionalBytes() const {
  if (!parser_ || parser_->positionalArguments().isEmpty()) return {};
  return BytesOf(parser_->positionalArguments().first());
}

QList<QByteArray> CommandLine::ValueBytes(const QString& name) const {
  QList<QByteArray> values;
  if (parser_)
    for (const QString& value : parser_->values(name)) values << BytesOf(value);
  return values;
}

QString CommandLine::PositionalText() const {
  if (!parser_ || parser_->positionalArguments().isEmpty()) return {};
  return ShownText(parser_->positionalArguments().first());
}

int CommandLine::Fail(const std::string& message) const { return Fail(message, std::cerr); }

int CommandLine::Fail(const std::string& message, std::ostream& err) const {
  // A value or file name may hold terminal controls: shown escaped.
  err << program_.toStdString() << ": " << TerminalText(message) << " (see --help)\n";
  err.flush();
  // Every usage failure returns kExitUsage, which Parse hands back as its result.
  return kExitUsage;
}

QString CommandLine::HelpText() const {
  QString text = "Usage: " + program_ + " [options]";
  if (positional_) text += ' ' + positional_->name;
  text += "\n\n" + summary_ + "\n";
  if (positional_) text += "\nArguments:\n" + HelpEntry(positional_->name, positional_->help);
  text += "\nOptions:\n";
  for (const Declared& option : options_)
    text += HelpEntry("--" + option.name + (option.valueName.isEmpty() ? "" : ' ' + option.valueName), option.help);
  text += HelpEntry("-h, --help", "print this help and exit");
  text += HelpEntry("--version", "print the version and exit");
  if (!epilogue_.isEmpty()) text += '\n' + epilogue_ + '\n';
  return text;
}

// ANOTECA_VERSION must expand to a string literal, since it is joined with its neighbouring
// literals at compile time.
QString CommandLine::VersionText() const { return program_ + " " ANOTECA_VERSION "\n"; }

std::string CommandLine::MustBe(const QString& name, const QStringList& accepted, const QString& text) {
  QString list;
  for (qsizetype i = 0; i < accepted.size(); ++i)
    list += (i == 0 ? "" : i + 1 == accepted.size() ? " or " : ", ") + accepted[i];
  return ("--" + name + " must be " + list + ", not " + Quoted(text)).toStdString();
}

QString CommandLine::Quoted(const QString& text) { return '\'' + text + '\''; }
