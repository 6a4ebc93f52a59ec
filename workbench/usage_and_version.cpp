// The texts of --help and --version.
#include "workbench/usage_and_version.h"

#include "figures/entry_figures.h"
#include "platform/program_version.h"

namespace workbench {

// Builds the help as one string; the name appears in it as the caller gives it. The second line is
// indented by the name's length plus 8, for "Usage: " (7) and the space after the name, so with
// "tiltyard" 16 spaces put "[--candidate" under "[-C]". The sweep minimum and the confidence
// wording come from the statistics and figures code and follow changes there. The rest is fixed
// text: the range 1 to 20 for --rounds must be kept equal to kMinRounds and kMaxRounds, which
// parseProgramOptions checks, and the file names to what reportFileName makes.
std::string usageText(const std::string& programName) {
  return "Usage: " + programName + " [-C] [-B [--rounds N] [--schedule S] [--seed S] | -V]\n" +
         std::string(programName.size() + 8, ' ') + "[--candidate FILE]...\n"
         "\n"
         "Without parameters the window opens. The switches run a batch unattended:\n"
         "  -C    first delete this processor's and version's validation and benchmark\n"
         "        report files and their run records, each if it exists\n"
         "  -B    run \"Benchmark All\", append its run block, end\n"
         "  -V    run \"Validate All\", append its run block, end (ignored with B)\n"
         "A switch is \"-\" or \"/\" and its letter in either case (-b, /B). A parameter\n"
         "that begins with \"--\" must be one of the options below or the window\n"
         "toolkit's (--platform, --display, --style, ...), and a one-dash word near\n"
         "an option is that option mistyped (-candidat); with C, a parameter that\n"
         "names a file is refused (load it with --candidate FILE). Other parameters\n"
         "are ignored.\n"
         "\n"
         "Options (one dash or two):\n"
         "  --rounds N, --rounds=N\n"
         "        with B: time every sub-benchmark of every entry 5 x N times (1 to 20,\n"
         "        default 1), each line from the fastest; from " +
         std::to_string(statistics::kMinimumSweeps) + " sweeps on, " + figures::confidenceText() +
         "\n"
         "        intervals and shared ranks in the record and one line at the end\n"
         "  --schedule rounds|interleaved  with B: each entry's reruns back to back,\n"
         "        round after round, or 5 x N sweeps over all in random order (the\n"
         "        default from 2 rounds on)\n"
         "  --seed S       with B: the seed of the sweeps' order and the bootstrap\n"
         "        (0 to 4294967295; default: chosen at random and kept in the record);\n"
         "        one round of the rounds schedule has nothing to seed\n"
         "  --candidate FILE  load a shared object's routines as entries after the 69\n"
         "        (repeatable); the run writes report files of its own, C deletes those\n"
         "  -h, --help, /?  show this text and end\n"
         "  --version      show the name, version, build number and compiler, and end\n"
         "\n"
         "Exit codes:\n"
         "  0  the batch ran and its run block was written (or --help, --version, or\n"
         "     no batch on the offscreen platform, where no window can be seen)\n"
         "  1  an error ended the batch without a display; the message is on\n"
         "     standard error and no report file changed (a report file that\n"
         "     cannot be written ends the batch before its work, a --candidate file\n"
         "     that cannot be loaded the start)\n"
         "  2  the command line is wrong; nothing was run or written\n"
         "  5  the run block was written but not its run record (.jsonl); one line\n"
         "     on standard error says why\n"
         "\n"
         "Report files, in the current directory:\n"
         "  CompareStr_<version>_Validation_<processor tag>.txt    \"Validate All\"\n"
         "  CompareStr_<version>_Benchmark_<processor tag>.txt     \"Benchmark All\"\n"
         "each with a run record beside it, the same name ending in .jsonl: one JSON\n"
         "object per run block. With --candidate: the same names with .loaded before\n"
         ".txt (and .jsonl).\n";
}

// Passes the fixed name "tiltyard", unlike usageText, which takes the name from its caller, so a
// renamed executable still reports the same program. The same literal stands as the tool name in
// commonRecord's run records; change both together, or the records and --version will disagree.
// Nothing is appended here, so the closing line feed has to come from programVersionText.
std::string versionText() { return platform::programVersionText("tiltyard"); }

}  // namespace workbench
