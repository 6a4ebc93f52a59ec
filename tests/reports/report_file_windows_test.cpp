// Run blocks appended under the report file's lock on Windows (LockFileEx):
// blocks and records of writers that run together all kept whole, the
// line break before a block, names that lead to no regular file refused,
// and the check before a batch that foretells what the append will meet.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/exception.h"
#include "reports/report_file.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReportFileWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tiltyard-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(ReportFileWindows, AppendsBlocksAndRecordsAfterALineBreak) {
  const std::string path = file("r.txt");
  std::ofstream(path, std::ios::binary) << "old\r\nlast without break";
  reports::appendRunBlock(path, {"a", "b"}, "{\"n\":1}");
  reports::appendRunBlock(path, {"c"}, "{\"n\":2}");
  EXPECT_EQ(readFile(path), "old\r\nlast without break\r\na\r\nb\r\nc\r\n");
  EXPECT_EQ(readFile(file("r.jsonl")), "{\"n\":1}\n{\"n\":2}\n");
}

TEST_F(ReportFileWindows, WritersThatRunTogetherKeepEveryBlockWhole) {
  const std::string path = file("together.txt");
  constexpr int kWriters = 6, kBlocks = 20;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      const std::string line(200, static_cast<char>('A' + w));
      for (int b = 0; b < kBlocks; ++b)
        reports::appendRunBlock(path, std::vector<std::string>(5, line), std::string(50, 'a' + w));
    });
  for (std::thread& t : writers) t.join();
  const std::string text = readFile(path);
  ASSERT_EQ(text.size(), std::size_t{kWriters * kBlocks * 5 * 202});
  // Each block is five equal lines in a row.
  for (std::size_t at = 0; at < text.size(); at += 5 * 202) {
    const char writer = text[at];
    EXPECT_EQ(text.substr(at, 5 * 202), [&] {
      std::string block;
      for (int i = 0; i < 5; ++i) block += std::string(200, writer) + "\r\n";
      return block;
    }()) << "at " << at;
  }
  EXPECT_EQ(readFile(file("together.jsonl")).size(), std::size_t{kWriters * kBlocks * 51});
}

TEST_F(ReportFileWindows, NamesOfNoRegularFileAreRefused) {
  fs::create_directory(file("folder.txt"));
  for (const std::string& name : {file("folder.txt"), std::string("NUL")}) {
    try {
      reports::appendRunBlock(name, {"x"});
      ADD_FAILURE() << name << ": no exception";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + name + "\". Not a regular file");
    }
  }
  EXPECT_TRUE(fs::is_directory(file("folder.txt")));
}

// The message the call ends with or returns for the record; "" for none.
template <typename Call>
std::string outcome(Call call) {
  try {
    return call();
  } catch (const platform::Exception& e) {
    return e.what();
  }
}

TEST_F(ReportFileWindows, TheCheckBeforeABatchForetellsTheAppendAndCreatesNothing) {
  const std::string readOnly = file("readonly.txt");
  std::ofstream(readOnly) << "old\r\n";
  const std::string readOnlyRecord = file("record.txt");
  std::ofstream(readOnlyRecord) << "old\r\n";
  std::ofstream(file("record.jsonl")) << "{}\n";
  for (const std::string& name : {readOnly, file("record.jsonl")})
    ASSERT_NE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY), 0);

  // Whether a read-only file refuses the append depends on the system (an
  // administrator under Wine may write it); the check agrees either way.
  for (const std::string& report : {file("new.txt"), readOnly, readOnlyRecord, file("none\\new.txt")}) {
    const std::string checked = outcome([&] { return reports::checkRunBlockFiles(report); });
    EXPECT_EQ(outcome([&] { return reports::appendRunBlock(report, {"x"}, "{}"); }), checked) << report;
  }
  EXPECT_EQ(outcome([&] { return reports::checkRunBlockFiles(file("other.txt")); }), "");
  EXPECT_FALSE(fs::exists(file("other.txt")));
  EXPECT_FALSE(fs::exists(file("other.jsonl")));
  EXPECT_NE(outcome([&] { return reports::checkRunBlockFiles(file("none\\new.txt")); }), "");
  for (const std::string& name : {readOnly, file("record.jsonl")})
    SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
