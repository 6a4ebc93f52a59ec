// The long options through Qt's command-line parser; the switches keep the
// rule of command_line.h.
#include "workbench/program_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace workbench {
namespace {

// The parser's text for options it does not know, which are no error here:
// "-B", "-Bench" and "--v" were always just ignored.
QString unknownOptionsText(const QStringList& names) {
  if (names.size() == 1) return QCommandLineParser::tr("Unknown option '%1'.").arg(names.first());
  return QCommandLineParser::tr("Unknown options: %1.").arg(names.join(QStringLiteral(", ")));
}

}  // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string>& parameters) {
  ProgramOptions options;
  options.switches = parseSwitches(parameters);

  QCommandLineParser parser;
  // One dash or two: "-rounds" is "--rounds", so "-v" is no version option
  // and stays free for the switch V (which the parser reports as unknown).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption rounds(QStringLiteral("rounds"), QString(), QStringLiteral("N"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOption(rounds);
  parser.addOption(help);
  parser.addOption(version);

  QStringList arguments{QStringLiteral("tiltyard")};
  for (const std::string& parameter : parameters)
    arguments.append(QString::fromLocal8Bit(parameter.data(), static_cast<qsizetype>(parameter.size())));
  if (!parser.parse(arguments) && parser.errorText() != unknownOptionsText(parser.unknownOptionNames())) {
    // A value missing after --rounds, or one given to --help or --version.
    options.action = ProgramOptions::Action::UsageError;
    options.usageError = parser.errorText().toStdString();
    return options;
  }
  if (parser.isSet(help)) {
    options.action = ProgramOptions::Action::Help;
    return options;
  }
  if (parser.isSet(version)) {
    options.action = ProgramOptions::Action::Version;
    return options;
  }
  if (parser.isSet(rounds)) {
    const QStringList values = parser.values(rounds);
    if (values.size() > 1) {
      options.action = ProgramOptions::Action::UsageError;
      options.usageError = "--rounds is given more than once";
      return options;
    }
    bool whole = false;
    const int n = values.first().toInt(&whole, 10);
    if (!whole || n < kMinRounds || n > kMaxRounds || values.first().trimmed() != values.first()) {
      options.action = ProgramOptions::Action::UsageError;
      options.usageError = "--rounds takes a whole number from " + std::to_string(kMinRounds) +
                           " to " + std::to_string(kMaxRounds) + ", not '" +
                           values.first().toStdString() + "'";
      return options;
    }
    if (!options.switches.B) {
      options.action = ProgramOptions::Action::UsageError;
      options.usageError = "--rounds needs the switch B (-B or /B)";
      return options;
    }
    options.rounds = n;
  }
  return options;
}

}  // namespace workbench
