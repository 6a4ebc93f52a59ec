// The long options: one dash or two; "-h", "--help", "/?", "--version",
// "--rounds N", "--schedule S", "--seed S" and "--candidate FILE" (each
// value also after "="). Every other parameter is left to the switches'
// rule, except that the "--" space belongs to the options: an unknown one
// there is a typing mistake. After "--" nothing is an option.
#include "workbench/program_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/nearest_name.h"
#include "platform/text_file.h"

#include "ui/application.h"

namespace workbench {
namespace {

ProgramOptions usageError(ProgramOptions options, std::string text) {
  options.action = ProgramOptions::Action::UsageError;
  options.usageError = std::move(text);
  return options;
}

// A whole number in base 10 with an optional sign (surrounding blanks are
// refused), so that a count with a stray character is a usage error and not
// a count read in part.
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

// Digits only (no sign), up to 2^32 - 1: a seed is written as the record
// keeps it.
bool seedNumber(std::string_view text, std::uint32_t& seed) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  return !text.empty() && error == std::errc() && stop == end;
}

constexpr std::array<std::string_view, 4> kValueOptions = {"rounds", "schedule", "seed", "candidate"};
constexpr std::array<std::string_view, 6> kLongOptions = {"rounds",    "schedule", "seed",
                                                          "candidate", "help",     "version"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string nearestOption(const std::string& name) {
  return platform::nearestName(name, {kLongOptions.begin(), kLongOptions.end()});
}

ProgramOptions parseProgramOptions(const std::vector<std::string>& parameters) {
  ProgramOptions options;
  options.switches = parseSwitches(parameters);
  options.anyParameters = !parameters.empty();

  bool help = false, version = false, optionsEnded = false;
  std::vector<std::string> roundsValues, scheduleValues, seedValues;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    if (isSwitch(parameter)) continue;
    if (optionsEnded || parameter.size() < 2 || parameter[0] != '-') {
      if (!optionsEnded && parameter == "/?")
        help = true;
      else
        options.ignored.push_back(parameter);
      continue;
    }
    if (parameter == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t dashes = parameter[1] == '-' ? 2 : 1;
    const std::string_view option = std::string_view(parameter).substr(dashes);
    const std::size_t assign = option.find('=');
    const std::string_view name = option.substr(0, assign);
    if (among(kValueOptions, name)) {
      std::string value;
      if (assign != std::string_view::npos)
        value = option.substr(assign + 1);
      else if (i + 1 < parameters.size())
        value = parameters[++i];
      else
        return usageError(options, "missing value after '" + parameter + "'");
      if (name == "rounds") roundsValues.push_back(std::move(value));
      else if (name == "schedule") scheduleValues.push_back(std::move(value));
      else if (name == "seed") seedValues.push_back(std::move(value));
      else options.candidateFiles.push_back(std::move(value));
    } else if (name == "h" || name == "help" || name == "version") {
      if (assign != std::string_view::npos)
        return usageError(options, "unexpected value after '" + parameter.substr(0, dashes + assign) + "'");
      (name == "version" ? version : help) = true;
    } else if (const auto toolkit = ui::Application::toolkitOption(name);
               toolkit != ui::Application::ToolkitOption::None) {
      // The toolkit reads the value itself; it is no parameter of ours.
      if (toolkit == ui::Application::ToolkitOption::WithValue && assign == std::string_view::npos &&
          i + 1 < parameters.size())
        ++i;
    } else if (dashes == 2) {
      const std::string nearest = nearestOption(std::string(name));
      return usageError(options, "unknown option '" + parameter.substr(0, dashes + name.size()) + "'" +
                                     (nearest.empty() ? "" : "; did you mean --" + nearest + "?"));
    } else if (const std::string nearest = nearestOption(std::string(name)); !nearest.empty()) {
      // One dash near an option is the option mistyped ("-candidat"), not a
      // word to ignore: run as given it would delete and run what the
      // option was meant to change.
      return usageError(options, "unknown option '" + parameter.substr(0, dashes + name.size()) +
                                     "'; did you mean --" + nearest + "?");
    } else {
      // One dash and no option: "-Bench" and "-Clear" are no switches, and the
      // switch rule ignores every parameter that is none.
      options.ignored.push_back(parameter);
    }
  }
  if (help) {
    options.action = ProgramOptions::Action::Help;
    return options;
  }
  if (version) {
    options.action = ProgramOptions::Action::Version;
    return options;
  }
  const auto once = [&](const std::vector<std::string>& values, const char* option) {
    return values.size() > 1 ? std::string(option) + " is given more than once" : std::string();
  };
  for (const auto& [values, option] : {std::pair{&roundsValues, "--rounds"}, std::pair{&scheduleValues, "--schedule"},
                                       std::pair{&seedValues, "--seed"}})
    if (std::string error = once(*values, option); !error.empty()) return usageError(options, error);
  if (!roundsValues.empty()) {
    const std::string& value = roundsValues.front();
    int n = 0;
    if (!wholeNumber(value, n) || n < kMinRounds || n > kMaxRounds)
      return usageError(options, "--rounds takes a whole number from " + std::to_string(kMinRounds) +
                                     " to " + std::to_string(kMaxRounds) + ", not '" + value + "'");
    options.rounds = n;
  }
  if (!scheduleValues.empty()) {
    const std::string& value = scheduleValues.front();
    if (value == "rounds") options.schedule = figures::Schedule::Rounds;
    else if (value == "interleaved") options.schedule = figures::Schedule::Interleaved;
    else return usageError(options, "--schedule takes rounds or interleaved, not '" + value + "'");
  }
  if (!seedValues.empty()) {
    const std::string& value = seedValues.front();
    std::uint32_t seed = 0;
    if (!seedNumber(value, seed))
      return usageError(options, "--seed takes a whole number from 0 to 4294967295, not '" + value + "'");
    options.seed = seed;
  }
  // A word of C that names a file was meant for --candidate: run as given,
  // C would delete the contest's reports and the file would not be loaded.
  if (options.switches.C)
    for (const std::string& word : options.ignored)
      if (platform::fileExists(word))
        return usageError(options, "'" + word + "' is a file, not a switch; to load its routines give --candidate " + word);
  if (!options.switches.B) {
    for (const auto& [given, option] : {std::pair{!roundsValues.empty(), "--rounds"},
                                        std::pair{!scheduleValues.empty(), "--schedule"},
                                        std::pair{!seedValues.empty(), "--seed"}})
      if (given) return usageError(options, std::string(option) + " needs the switch B (-B or /B)");
  }
  // One round of the rounds schedule times each entry's reruns back to back:
  // there are no sweeps to order and too few for a bootstrap.
  if (options.seed && options.rounds == 1 && options.schedule.value_or(figures::Schedule::Rounds) == figures::Schedule::Rounds)
    return usageError(options, "--seed orders sweeps, and one round of the rounds schedule has none to order "
                               "(give --rounds 2 or more, or --schedule interleaved)");
  return options;
}

}  // namespace workbench
