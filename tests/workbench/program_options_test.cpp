// The command line: the long options beside the switches, which keep their
// own rule, and the usage errors that stop a run before it starts.
#include "workbench/program_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "workbench/usage_and_version.h"

namespace {

using workbench::ProgramOptions;
using Action = ProgramOptions::Action;

// One row of the table: a command line and what its parse must give. The rounds and ignored
// members are compared for Action::Run alone, so the 0 or 1 that other rows carry in rounds is a
// filler. B and V are compared for every row.
struct OptionsCase {
  std::vector<std::string> parameters;
  Action action;
  int rounds;
  bool B, V;
  const char* errorPart;  // a part of the usage error, or ""
  // Rows may leave this out, and a Run row that does so claims that no word was ignored: with
  // "--platform xcb" neither the option nor its value may be listed. It has to stay the last
  // member, since the rows fill the members in order.
  std::vector<std::string> ignored = {};
};
// GoogleTest finds this by its name and parameter type, so it belongs in the namespace of
// OptionsCase. A failing row shows as [-B][--rounds][3], where the brackets keep the words apart,
// instead of as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) {
  for (const auto& p : c.parameters) *out << '[' << p << ']';
}

// Holds no state and only carries the row. The rows run as Cases/Options, so the prefix given at
// the instantiation keeps them apart from the plain tests of the suite Options below.
class Options : public testing::TestWithParam<OptionsCase> {};

TEST_P(Options, ParsedInOnePlace) {
  const OptionsCase& c = GetParam();
  const ProgramOptions o = workbench::parseProgramOptions(c.parameters);
  EXPECT_EQ(o.action, c.action);
  // A refused command line, or one that asks for help or the version, runs nothing, so its rounds
  // and ignored words are left unchecked.
  if (c.action == Action::Run) {
    EXPECT_EQ(o.rounds, c.rounds);
    EXPECT_EQ(o.ignored, c.ignored);
  }
  // Outside the condition, because switches are read even when the line is refused: "-V --rounds
  // 3" is a usage error and must still report V.
  EXPECT_EQ(o.switches.B, c.B);
  EXPECT_EQ(o.switches.V, c.V);
  if (c.action == Action::UsageError) {
    // An empty errorPart is found in any text, so a UsageError row needs a real fragment to check
    // anything.
    EXPECT_NE(o.usageError.find(c.errorPart), std::string::npos) << o.usageError;
    // The message has to stay a single line, also where it quotes a word of the command line.
    EXPECT_EQ(o.usageError.find('\n'), std::string::npos);
  }
}

// Limits are tested from both sides: 20 rounds pass and 21 do not, seed 4294967295 passes and
// 4294967296 does not. After a bare "--", "--rounds" is merely ignored and rounds stays 1, yet
// "-V" still counts as a switch. "--version" wins even over the out-of-range "--rounds 99". A
// row's position is part of its test name, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    testing::Values(
        // The switches' rule stands; everything else outside the "--"
        // space is ignored, and named so, except the toolkit's options with
        // their values.
        OptionsCase{{}, Action::Run, 1, false, false, ""},
        OptionsCase{{"-B"}, Action::Run, 1, true, false, ""},
        OptionsCase{{"/v", "-Bench", "report.txt", "-platform", "offscreen", "C", "/"}, Action::Run, 1, false,
                    true, "", {"-Bench", "report.txt", "C", "/"}},
        OptionsCase{{"-v", "--platform", "xcb", "--style=fusion", "-reverse", "--widgetcount", "-display", ":1"},
                    Action::Run, 1, false, true, ""},
        OptionsCase{{"-B", "--", "--rounds", "-V"}, Action::Run, 1, true, true, "", {"--rounds"}},
        // The "--" space is the options': a slip there is named with the
        // nearest option, when one is near.
        OptionsCase{{"-B", "--round", "3"}, Action::UsageError, 0, true, false,
                    "unknown option '--round'; did you mean --rounds?"},
        OptionsCase{{"--hlep"}, Action::UsageError, 0, false, false, "did you mean --help?"},
        OptionsCase{{"-B", "--sed=4"}, Action::UsageError, 0, true, false, "'--sed'; did you mean --seed?"},
        OptionsCase{{"--v"}, Action::UsageError, 0, false, false, "unknown option '--v'"},
        OptionsCase{{"-B", "--sched", "rounds"}, Action::UsageError, 0, true, false, "did you mean --schedule?"},
        OptionsCase{{"--B"}, Action::UsageError, 0, false, false, "unknown option '--B'"},
        // A one-dash word near an option is the option mistyped; far from
        // every option it stays ignored.
        OptionsCase{{"-C", "-V", "-candidat", "./libmine.so"}, Action::UsageError, 0, false, true,
                    "unknown option '-candidat'; did you mean --candidate?"},
        OptionsCase{{"-B", "-round", "3"}, Action::UsageError, 0, true, false, "did you mean --rounds?"},
        OptionsCase{{"-B", "-Rounds=3"}, Action::UsageError, 0, true, false, "'-Rounds'; did you mean --rounds?"},
        OptionsCase{{"-B", "-sched", "rounds"}, Action::UsageError, 0, true, false, "did you mean --schedule?"},
        OptionsCase{{"-V", "-Clear", "-x", "-vv"}, Action::Run, 1, false, true, "", {"-Clear", "-x", "-vv"}},
        // The later runs' options: stored, checked now.
        OptionsCase{{"-B", "--seed", "4294967295", "--schedule", "interleaved"}, Action::Run, 1, true, false, ""},
        OptionsCase{{"-B", "--seed", "4294967296"}, Action::UsageError, 0, true, false, "0 to 4294967295"},
        OptionsCase{{"-B", "--seed", "-1"}, Action::UsageError, 0, true, false, "'-1'"},
        OptionsCase{{"-B", "--seed"}, Action::UsageError, 0, true, false, "missing value after '--seed'"},
        // A seed orders sweeps; one round of the rounds schedule has none.
        OptionsCase{{"-B", "--seed", "5"}, Action::UsageError, 0, true, false, "--seed orders sweeps"},
        OptionsCase{{"-B", "--seed=5", "--schedule", "rounds", "--rounds", "1"}, Action::UsageError, 0, true, false,
                    "--seed orders sweeps"},
        OptionsCase{{"-B", "--seed", "5", "--rounds", "2"}, Action::Run, 2, true, false, ""},
        OptionsCase{{"-B", "--schedule=sweeps"}, Action::UsageError, 0, true, false, "not 'sweeps'"},
        OptionsCase{{"-V", "--seed", "7"}, Action::UsageError, 0, false, true, "--seed needs the switch B"},
        OptionsCase{{"--schedule", "rounds"}, Action::UsageError, 0, false, false, "--schedule needs the switch B"},
        OptionsCase{{"-B", "--schedule", "rounds", "--schedule=rounds"}, Action::UsageError, 0, true, false,
                    "--schedule is given more than once"},
        // Rounds with B, in both forms, one dash or two.
        OptionsCase{{"-C", "-B", "--rounds", "3"}, Action::Run, 3, true, false, ""},
        OptionsCase{{"--rounds=20", "/b"}, Action::Run, 20, true, false, ""},
        OptionsCase{{"-rounds", "1", "-b"}, Action::Run, 1, true, false, ""},
        OptionsCase{{"-B", "--rounds", "0"}, Action::UsageError, 0, true, false, "1 to 20"},
        OptionsCase{{"-B", "--rounds=21"}, Action::UsageError, 0, true, false, "1 to 20"},
        OptionsCase{{"-B", "--rounds", "x"}, Action::UsageError, 0, true, false, "'x'"},
        OptionsCase{{"-B", "--rounds", "2.5"}, Action::UsageError, 0, true, false, "'2.5'"},
        OptionsCase{{"-B", "--rounds"}, Action::UsageError, 0, true, false, "--rounds"},
        OptionsCase{{"-B", "--rounds", "2", "--rounds", "3"}, Action::UsageError, 0, true, false, "once"},
        OptionsCase{{"--rounds", "3"}, Action::UsageError, 0, false, false, "switch B"},
        OptionsCase{{"-V", "--rounds", "3"}, Action::UsageError, 0, false, true, "switch B"},
        // Help and version win over running, help over version.
        OptionsCase{{"--help"}, Action::Help, 1, false, false, ""},
        OptionsCase{{"/?", "-V"}, Action::Help, 1, false, true, ""},
        OptionsCase{{"-h", "-B"}, Action::Help, 1, true, false, ""},
        OptionsCase{{"--version", "--help"}, Action::Help, 1, false, false, ""},
        OptionsCase{{"--version", "-B", "--rounds", "99"}, Action::Version, 1, true, false, ""},
        OptionsCase{{"--help=yes"}, Action::UsageError, 0, false, false, "--help"}));

TEST(Options, LaterRunsOptionsAreKeptAsGivenAndCandidatesInOrder) {
  // Mixes the three spellings: value as the next word, value after "=", and one dash. The two
  // rounds are needed, as a seed with a single round of this schedule is refused.
  const ProgramOptions o = workbench::parseProgramOptions(
      {"--candidate", "b.so", "-B", "--seed=0", "--schedule", "rounds", "--rounds=2", "--candidate=a.so", "-candidate", "b.so"});
  ASSERT_EQ(o.action, Action::Run) << o.usageError;
  // Seed 0 is a real seed: an unset optional compares unequal to it, so the two cannot be
  // confused.
  EXPECT_EQ(o.seed, std::optional<std::uint32_t>(0));
  EXPECT_EQ(o.schedule, std::optional(figures::Schedule::Rounds));
  // Order and duplicates are both kept; b.so given twice is listed twice.
  EXPECT_EQ(o.candidateFiles, (std::vector<std::string>{"b.so", "a.so", "b.so"}));
  // Options not given stay unset instead of taking a default, so a caller can tell the two apart.
  const ProgramOptions none = workbench::parseProgramOptions({"-B"});
  EXPECT_FALSE(none.seed.has_value());
  EXPECT_FALSE(none.schedule.has_value());
  EXPECT_TRUE(none.candidateFiles.empty());
  // Unlike --rounds, --seed and --schedule, --candidate is accepted without the switch B.
  EXPECT_TRUE(workbench::parseProgramOptions({"-V", "--candidate", "x.so"}).usageError.empty());
}

// With C, a word that names a file was meant for --candidate: run as given,
// the reports would go and the file would not be loaded.
TEST(Options, AFileNamedBesideCIsRefusedNamingTheOption) {
  const std::string file = testing::TempDir() + "libmine.so";
  // The temporary stream is closed at the end of this statement, so the file exists before the
  // parse. Its content is plain text, so the refusal cannot rest on loading it as a library.
  std::ofstream(file) << "not a shared object";
  const ProgramOptions withC = workbench::parseProgramOptions({"-C", "-V", file});
  EXPECT_EQ(withC.action, Action::UsageError);
  EXPECT_NE(withC.usageError.find("give --candidate " + file), std::string::npos) << withC.usageError;
  // Each line lacks one condition for the refusal: the switch C, an existing file, or a file
  // instead of a directory. The word in question must be the second one, as the check of ignored
  // reads parameters[1].
  for (const std::vector<std::string>& parameters : {std::vector<std::string>{"-V", file},
                                                     std::vector<std::string>{"-C", "no-such-file.so"},
                                                     std::vector<std::string>{"-C", testing::TempDir()}}) {
    const ProgramOptions o = workbench::parseProgramOptions(parameters);
    EXPECT_EQ(o.action, Action::Run) << o.usageError;
    EXPECT_EQ(o.ignored, std::vector<std::string>{parameters[1]});
  }
  // Comes after the loop, whose first line still names the file. The EXPECT checks do not return
  // early, so a failed one does not leave the file behind.
  std::remove(file.c_str());
}

TEST(Options, UsageNamesTheSwitchesOptionsExitCodesAndFiles) {
  const std::string text = workbench::usageText("tiltyard");
  // Looks for fragments in any order, so the usage text can be reworded freely as long as these
  // spellings remain.
  for (const char* part : {"-C", "-B", "-V", "/B", "--rounds N", "--rounds=N", "-h, --help", "/?", "--version",
                           "--schedule rounds|interleaved", "--seed S", "--candidate FILE",
                           "0 ", "1 ", "2 ", "5 ", "_Benchmark_", "_Validation_", ".jsonl"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  const std::string version = workbench::versionText();
  // Searching backwards from position 0 can match only at the very start, so 0 means the text
  // begins with the program name.
  EXPECT_EQ(version.rfind("tiltyard ", 0), 0u) << version;
  EXPECT_NE(version.find("build "), std::string::npos) << version;
  EXPECT_NE(version.find("GCC"), std::string::npos) << version;
}

}  // namespace
