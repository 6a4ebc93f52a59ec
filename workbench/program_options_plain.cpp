// The long options where there is no Qt (the Windows build): the same rules
// and the same messages as Qt's command-line parser gives in
// program_options_qt.cpp. One dash or two; "-h", "--help", "--version" and
// "--rounds N" or "--rounds=N" are known, every other parameter is left to
// the switches' rule; after "--" nothing is an option.
#include <string>
#include <string_view>

#include "workbench/program_options.h"

namespace workbench {
namespace {

ProgramOptions usageError(ProgramOptions options, std::string text) {
  options.action = ProgramOptions::Action::UsageError;
  options.usageError = std::move(text);
  return options;
}

// A whole number in base 10 with an optional sign, as QString::toInt reads
// one (surrounding blanks are refused by the caller).
bool wholeNumber(std::string_view text, int& n) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > 0x80000000LL) return false;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) return false;
  n = static_cast<int>(value);
  return true;
}

}  // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string>& parameters) {
  ProgramOptions options;
  options.switches = parseSwitches(parameters);

  bool help = false, version = false;
  std::vector<std::string> roundsValues;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    if (parameter == "--") break;
    if (parameter.size() < 2 || parameter[0] != '-') continue;
    const std::size_t dashes = parameter[1] == '-' ? 2 : 1;
    const std::string_view option = std::string_view(parameter).substr(dashes);
    const std::size_t assign = option.find('=');
    const std::string_view name = option.substr(0, assign);
    if (name == "rounds") {
      if (assign != std::string_view::npos) {
        roundsValues.emplace_back(option.substr(assign + 1));
      } else if (i + 1 < parameters.size()) {
        roundsValues.push_back(parameters[++i]);
      } else {
        return usageError(options, "Missing value after '" + parameter + "'.");
      }
    } else if (name == "h" || name == "help" || name == "version") {
      if (assign != std::string_view::npos)
        return usageError(options, "Unexpected value after '" +
                                       parameter.substr(0, dashes + assign) + "'.");
      (name == "version" ? version : help) = true;
    }
    // Unknown options are no error: "-B", "-Bench" and "--v" were always
    // just ignored.
  }
  if (help) {
    options.action = ProgramOptions::Action::Help;
    return options;
  }
  if (version) {
    options.action = ProgramOptions::Action::Version;
    return options;
  }
  if (!roundsValues.empty()) {
    if (roundsValues.size() > 1) return usageError(options, "--rounds is given more than once");
    const std::string& value = roundsValues.front();
    int n = 0;
    if (!wholeNumber(value, n) || n < kMinRounds || n > kMaxRounds)
      return usageError(options, "--rounds takes a whole number from " + std::to_string(kMinRounds) +
                                     " to " + std::to_string(kMaxRounds) + ", not '" + value + "'");
    if (!options.switches.B) return usageError(options, "--rounds needs the switch B (-B or /B)");
    options.rounds = n;
  }
  return options;
}

}  // namespace workbench
