// Where tiltyard-results writes: never onto a file it read, and an output
// replaced only once it is complete.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/results/report_fixture.h"
#include "tests/results/results_run.h"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// One machine's benchmark file with its run record, and its validation file.
struct OneMachine {
  // Members are initialised in the order of declaration, and the three paths below are built from
  // this one, so it has to stay first.
  e2e::TemporaryDirectory directory;
  std::string benchmark = directory.file("clob/CompareStr_2.9.4_Benchmark_M1.txt");
  std::string record = directory.file("clob/CompareStr_2.9.4_Benchmark_M1.jsonl");
  std::string validation = directory.file("clob/CompareStr_2.9.4_Validation_M1.txt");
  OneMachine() {
    // The folder is made before the files that go into it.
    fs::create_directories(directory.file("clob"));
    writePlantedRun(benchmark, "Genuine Intel(R) CPU T2400",
                    {{"CompareStrRTL", 2.0, 1}, {"CompareStr_ZAR_Pas_11_a", 1.0, 2}}, 5);
    e2e::writeFile(validation, validationBlock(cpuText("Genuine Intel(R) CPU T2400"), {{"CompareStrRTL", true}}));
  }
  // Maps path to content, so comparing two snapshots shows whether a byte of the three inputs
  // changed.
  std::map<std::string, std::string> inputs() const {
    return {{benchmark, e2e::readFile(benchmark)}, {record, e2e::readFile(record)},
            {validation, e2e::readFile(validation)}};
  }
};

TEST(ResultsProgramOutputs, AnOutputOntoAFileReadIsRefusedAndNothingIsWritten) {
  OneMachine machine;
  const auto before = machine.inputs();
  // The two links give files that are read a second name. Comparing path texts would miss both, so
  // the refusal has to rest on which file a name leads to.
  fs::create_symlink(machine.benchmark, machine.directory.file("link.svg"));
  fs::create_hard_link(machine.validation, machine.directory.file("hard.md"));
  const std::string bench = "clob/CompareStr_2.9.4_Benchmark_M1.txt";
  // The checks below pick out cases by index, 6 and 8, so inserting or moving a row means
  // adjusting those numbers.
  const std::vector<std::vector<std::string>> cases{
      {"clob", "-o", bench},
      {bench, "-o", "./" + bench},
      {"clob", "-o", "clob/CompareStr_2.9.4_Validation_M1.txt"},
      {"clob", "-o", "clob/CompareStr_2.9.4_Benchmark_M1.jsonl"},
      {"clob", "--format", "csv", "-o", "hard.md"},
      {"clob", "--chart", "link.svg"},
      {"clob", "--chart", "clob/../" + bench.substr(0, bench.size() - 4) + ".png"},  // no such file: written
      {"--compare", "CompareStr_ZAR_Pas_11", "CompareStrRTL", "clob", "-o", bench},
      {"clob", "-o", "same.svg", "--chart", "./same.svg"},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const ProgramOutput run = runResults(machine.directory.path(), cases[c]);
    // Case 6 cuts ".txt" from the benchmark's name and adds ".png". The result lies beside the
    // inputs but is none of them, so this run succeeds.
    const bool written = c == 6;
    EXPECT_EQ(run.exitCode, written ? 0 : 2) << c << "\n" << run.err;
    if (written) continue;
    // A refusal is exactly one line of standard error, with no warnings around it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c == 8 ? "-o and --chart name the same file; nothing written"
                                  : "one of the files read; nothing written"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // Compared once after the whole loop, so it covers the successful case 6 as well as the
  // refusals.
  EXPECT_EQ(machine.inputs(), before);
  EXPECT_TRUE(fs::is_symlink(machine.directory.file("link.svg")));
  EXPECT_FALSE(fs::exists(machine.directory.file("same.svg")));
}

TEST(ResultsProgramOutputs, AnOldOutputIsReplacedWholeKeepingItsModeAndLinks) {
  OneMachine machine;
  const std::string table = machine.directory.file("out/table.md");
  fs::create_directories(machine.directory.file("out"));
  e2e::writeFile(table, "old table\n");
  ::chmod(table.c_str(), 0640);
  // The output is named through this link. Renaming a new file over the link itself would leave
  // table.md old and turn latest.md into a plain file.
  fs::create_symlink(table, machine.directory.file("latest.md"));
  struct stat old {};
  ::stat(table.c_str(), &old);

  const ProgramOutput run = runResults(machine.directory.path(), {"clob", "-o", "latest.md"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(machine.directory.file("latest.md")));
  EXPECT_NE(e2e::readFile(table).find("CompareStr_ZAR_Pas_11"), std::string::npos);
  struct stat now {};
  ::stat(table.c_str(), &now);
  // The mask drops the file type bits and keeps the permissions. Under the usual umask a newly
  // created file would get 0644, so 0640 shows that the old mode was carried over.
  EXPECT_EQ(now.st_mode & 07777, 0640u);
  EXPECT_NE(now.st_ino, old.st_ino);  // a new file renamed over the old one
  // Counts the entries of the folder: table.md and nothing beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(machine.directory.file("out")), fs::directory_iterator()), 1)
      << "nothing temporary is left";

  // A folder that may not be written: the file that may be is written in place.
  e2e::writeFile(table, "old table\n");
  ::chmod(table.c_str(), 0666);
  ::stat(table.c_str(), &old);
  const ProgramOutput nobody = runResults(machine.directory.path(), {"clob", "-o", "out/table.md"}, true);
  ASSERT_EQ(nobody.exitCode, 0) << nobody.err;
  ::stat(table.c_str(), &now);
  // The same inode means that the existing file was rewritten, the opposite of the rename checked
  // above.
  EXPECT_EQ(now.st_ino, old.st_ino);
  EXPECT_NE(e2e::readFile(table).find("CompareStr_ZAR_Pas_11"), std::string::npos);

  // A failed write leaves the old output as it was.
  ::chmod(table.c_str(), 0444);
  const ProgramOutput refused = runResults(machine.directory.path(), {"clob", "-o", "out/table.md"}, true);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Cannot create file \"out/table.md\". Permission denied"), std::string::npos) << refused.err;
  // The name comes from the run before this one, so finding it shows that the refused run did not
  // empty the file.
  EXPECT_NE(e2e::readFile(table).find("CompareStr_ZAR_Pas_11"), std::string::npos);
}

}  // namespace
