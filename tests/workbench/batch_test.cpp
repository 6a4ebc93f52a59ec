// The batch commands clicked in one window: the validation lines "Validate
// All" leaves in the pane stop a following "Benchmark All" at its first
// sort, before anything is written; a start-up error or a report file that
// cannot be written ends them before their first entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "candidates/candidate_table.h"
#include "platform/performance_counter.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/ui/app_environment.h"
#include "workbench/MainUnit.h"

namespace {

namespace fs = std::filesystem;

// The report files go to the current directory: a fresh one for the test.
class InFreshDirectory {
 public:
  InFreshDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "tiltyard-batch-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    fs::current_path(path_);
  }
  ~InFreshDirectory() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }

 private:
  fs::path previous_;
  fs::path path_;
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BatchRuns, BenchmarkAllAfterValidateAllWithoutClearStopsAtTheFirstStatusText) {
  InFreshDirectory directory;
  testsupport::takeReportedErrors();
  TMainForm form;
  const std::string version = GetFormattedVersion();
  const std::string benchmarkFile =
      reports::reportFileName(reports::ReportKind::Benchmark, version, CpuString);
  const std::string validationFile =
      reports::reportFileName(reports::ReportKind::Validation, version, CpuString);
  const std::string oldBenchmark = "[earlier run]\r\nOS: \"x\". CPU :\"y / z\".\r\n\r\n";
  std::ofstream(benchmarkFile, std::ios::binary) << oldBenchmark;
  form.show();

  QTest::mouseClick(form.ValidateAllButton->widget(), Qt::LeftButton);
  ASSERT_TRUE(testsupport::takeReportedErrors().empty());
  ASSERT_EQ(form.ReportRichEdit->lineCount(), 69);
  EXPECT_TRUE(fs::exists(validationFile));
  // The walk ends on the last entry, whose outcome the box shows.
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 68);
  EXPECT_EQ(form.ValidEdit->text(), "Passed");
  EXPECT_EQ(form.ValidateAllButton->caption(), "Validate All");
  const std::string validationBytes = bytesOf(validationFile);

  QTest::mouseClick(form.BenchmarkAllButton->widget(), Qt::LeftButton);
  EXPECT_EQ(testsupport::takeReportedErrors(),
            std::vector<std::string>{"'Passed' is not a valid floating point value"});
  EXPECT_EQ(bytesOf(benchmarkFile), oldBenchmark);
  EXPECT_EQ(bytesOf(validationFile), validationBytes);
  // It got as far as the first entry's benchmark line, then stopped.
  EXPECT_EQ(form.BenchmarkAllButton->caption(), "Running");
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 68);
  ASSERT_EQ(form.ReportRichEdit->lineCount(), 70);
  EXPECT_EQ(form.ReportRichEdit->line(69).rfind(
                std::string(candidates::candidateTable()[68].shownName) + "\t", 0),
            0u);
}

// Start-up stopped at the counter frequency: no report file names, no
// list to write with. The batch commands end at once with the error, write
// nothing, and the window stays usable.
class NoFrequency final : public platform::PerformanceCounter {
 public:
  NoFrequency() { platform::installPerformanceCounter(this); }
  ~NoFrequency() override { platform::installPerformanceCounter(nullptr); }
  bool read(std::int64_t& count) override {
    count = ++now_;
    return true;
  }
  bool frequency(std::int64_t&) override { return false; }

 private:
  std::int64_t now_ = 0;
};

TEST(BatchRuns, AfterAFrequencyFailureAtStartUpBothBatchCommandsEndWithTheError) {
  InFreshDirectory directory;
  testsupport::takeReportedErrors();
  NoFrequency counter;
  TMainForm form;
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"QueryPerformanceFrequency failed"});
  form.show();
  for (ui::Button* batch : {form.ValidateAllButton, form.BenchmarkAllButton}) {
    QTest::mouseClick(batch->widget(), Qt::LeftButton);
    EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"QueryPerformanceFrequency failed"});
  }
  EXPECT_EQ(form.ReportRichEdit->lineCount(), 0);
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
  form.ValidateButton->click();  // the rest of the window still works
  EXPECT_EQ(form.ReportRichEdit->lineCount(), 1);
}

}  // namespace

// A report file that cannot be written (here a folder has its name) ends
// either batch command at once in the window too: the error box, no entry
// run, nothing created.
TEST(BatchRuns, AReportFileThatCannotBeWrittenEndsTheBatchBeforeItsFirstEntry) {
  InFreshDirectory directory;
  testsupport::takeReportedErrors();
  TMainForm form;
  const std::string version = GetFormattedVersion();
  form.show();
  for (const auto& [batch, kind, caption] :
       {std::tuple{form.ValidateAllButton, reports::ReportKind::Validation, "Validate All"},
        std::tuple{form.BenchmarkAllButton, reports::ReportKind::Benchmark, "Benchmark All"}}) {
    const std::string name = reports::reportFileName(kind, version, CpuString);
    fs::create_directory(name);
    QTest::mouseClick(batch->widget(), Qt::LeftButton);
    EXPECT_EQ(testsupport::takeReportedErrors(),
              std::vector<std::string>{"Cannot create file \"" + name + "\". Not a regular file"});
    EXPECT_EQ(batch->caption(), caption);
    EXPECT_EQ(form.ReportRichEdit->lineCount(), 0);
    EXPECT_TRUE(fs::is_empty(name));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::current_path()), fs::directory_iterator()), 2);
}
