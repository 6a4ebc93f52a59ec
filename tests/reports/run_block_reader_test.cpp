// Reading report files back: blocks written by the tool's writer come back
// whole, and every damaged part gets a warning with its line.
#include "reports/run_block_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "reports/report_file.h"
#include "reports/report_file_texts.h"

namespace {

namespace fs = std::filesystem;
using reports::RunKind;
using Scores = std::optional<std::array<std::uint32_t, 3>>;

std::string header1(RunKind kind = RunKind::Benchmark) {
  return reports::runHeaderLine1(kind, "12/20/26", "05:33:38", "tiltyard", "2.9.4", "R- Q- O+");
}

std::string header2(const std::string& cpu = "AMD EPYC 7B13 (AuthenticAMD), 2596.1 MHz") {
  return reports::runHeaderLine2("Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP", cpu, "AMD MMX SSE SSE2 SSE3");
}

std::vector<std::string> benchmarkBlock(const std::string& cpu, const std::vector<std::string>& lines) {
  std::vector<std::string> block{header1(), header2(cpu)};
  block.insert(block.end(), lines.begin(), lines.end());
  block.push_back("");
  return block;
}

// A temporary folder that lasts as long as the object. The clock's count in its name keeps runs
// apart, and the destructor takes the folder away with the files the test left in it.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("tiltyard_blocks_" + std::to_string(std::chrono::steady_clock::now()
                                                                                       .time_since_epoch()
                                                                                       .count()))) {
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    // The error_code form reports a file system error without throwing; an exception leaving a
    // destructor would end the test program.
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps CR LF, lone line ends and zero bytes as given. The stream is a temporary,
    // closed at the end of this statement, so the bytes are written before the path goes to a
    // reader.
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
  }

 private:
  fs::path path_;
};

// Keeps the reader's order, which isn't that of the lines: a warning about a block left open
// carries its header's line but comes after those for the lines within it, as in 1, 5, 7, 9, 2.
std::vector<int> warningLines(const reports::ReportFileContents& contents) {
  std::vector<int> lines;
  for (const auto& warning : contents.warnings) lines.push_back(warning.line);
  return lines;
}

TEST(RunBlockReader, BlocksAppendedByTheWriterComeBackWhole) {
  Folder folder;
  const std::string path = folder.file("CompareStr_2.9.4_Benchmark_Yonah.txt");
  const std::string cpu = "Genuine Intel\xAE CPU T2400 (GenuineIntel), 1833.0 MHz";
  reports::appendRunBlock(path, benchmarkBlock(cpu, {reports::benchmarkLineText("CompareStr_ZAR_Pas_11_a", 'C', Scores({80, 70, 90})),
                                                     reports::benchmarkLineText("CompareStr_ZAR_Pas_11_b", '4', std::nullopt),
                                                     "CompareStr_ZAR_Pas_11_c\t8"}));
  reports::appendRunBlock(path, {reports::runHeaderLine1(RunKind::Validation, "20.12.26", "5:33:38 PM", "tiltyard.exe",
                                                         "2.9.4", "R- Q- O+"),
                                 header2(cpu), reports::validationLineText("CompareStrRTL", '4', true),
                                 reports::validationLineText("CompareStr_ZAR_Pas_11_a", 'C', false), ""});

  const reports::ReportFileContents contents = reports::readRunBlockFile(path);
  EXPECT_TRUE(contents.warnings.empty()) << contents.warnings.front().message;
  ASSERT_EQ(contents.blocks.size(), 2u);
  const reports::RunBlock& benchmark = contents.blocks[0];
  EXPECT_EQ(benchmark.kind, reports::RunKind::Benchmark);
  EXPECT_EQ(benchmark.firstLine, 1);
  EXPECT_EQ(benchmark.date + "|" + benchmark.time + "|" + benchmark.executable + "|" + benchmark.version + "|" + benchmark.settings,
            "12/20/26|05:33:38|tiltyard|2.9.4|R- Q- O+");
  EXPECT_EQ(benchmark.cpu, cpu);
  ASSERT_EQ(benchmark.benchmarks.size(), 2u);
  EXPECT_EQ(benchmark.benchmarks[0].scores, (std::array<std::uint32_t, 4>{80, 70, 90, 240}));
  EXPECT_EQ(benchmark.benchmarks[0].line, 3);
  EXPECT_TRUE(benchmark.benchmarks[1].faulted);
  EXPECT_EQ(benchmark.benchmarks[1].digit, '4');
  const reports::RunBlock& validation = contents.blocks[1];
  EXPECT_EQ(validation.kind, reports::RunKind::Validation);
  EXPECT_EQ(validation.firstLine, 7);
  EXPECT_EQ(validation.time, "5:33:38 PM");
  ASSERT_EQ(validation.validations.size(), 2u);
  EXPECT_TRUE(validation.validations[0].passed);
  EXPECT_FALSE(validation.validations[1].passed);
  EXPECT_EQ(validation.validations[1].name, "CompareStr_ZAR_Pas_11_a");
}

TEST(RunBlockReader, KeepsSoundLinesAndNamesEveryDamagedOne) {
  const std::string cpu = "AMD EPYC";
  // CR LF, LF alone and CR alone each end one line here; a reader that missed one of them would
  // join two lines and shift the numbers after it.
  const std::string text =
      "CompareStrRTL\t4\t1\t2\t3\t6\r\n"                  // 1: before any header
      + header1() + "\r\n" + header2(cpu) + "\r\n" +  // 2, 3
      "CompareStr_ZAR_Pas_11_a\tC\t80\t70\t90\t240\r\n"   // 4
      "some junk\r\n"                                     // 5
      "CompareStr_ZAR_Pas_11_b\t4\t9999\t9999\t9999\t9999\n"  // 6: LF only
      "CompareStr_ZAR_Pas_11_c\t0\t80\t70\t90\t241\r\n"   // 7: total is not the sum
      "CompareStr_ZAR_Pas_11_d\t8\r\n"                    // 8: an alignment line
      "CompareStr_ZAR_Pas_12_a\tx\t1\t2\t3\t6\r\n"        // 9: no alignment digit
      + header1() + "\r\n" +                   // 10: block 1 left open; no header 2
      "CompareStrRTL\t4\t100\t100\t100\t300\r\n"          // 11
      "\r\n"                                              // 12
      + header1(RunKind::Validation) + "\r\n" + header2(cpu) + "\r\n" +  // 13, 14
      "CompareStrRTL\t4\tPassed\r"                        // 15: CR only
      "CompareStr_ZAR_Pas_11_a\tC\tFailed\r\n"            // 16
      "CompareStr_ZAR_Pas_11_b\tC\tMaybe\r\n";            // 17; the block is never closed
  const reports::ReportFileContents contents = reports::readRunBlocks(text);

  ASSERT_EQ(contents.blocks.size(), 3u);
  const auto& first = contents.blocks[0];
  EXPECT_EQ(first.firstLine, 2);
  EXPECT_TRUE(first.hasSystemLine);
  ASSERT_EQ(first.benchmarks.size(), 2u);
  EXPECT_EQ(first.benchmarks[0].name, "CompareStr_ZAR_Pas_11_a");
  EXPECT_EQ(first.benchmarks[0].digit, 'C');
  EXPECT_EQ(first.benchmarks[0].scores, (std::array<std::uint32_t, 4>{80, 70, 90, 240}));
  EXPECT_TRUE(first.benchmarks[1].faulted);
  EXPECT_EQ(first.benchmarks[1].line, 6);
  EXPECT_FALSE(contents.blocks[1].hasSystemLine);
  EXPECT_EQ(contents.blocks[1].benchmarks.size(), 1u);
  const auto& validation = contents.blocks[2];
  EXPECT_EQ(validation.kind, reports::RunKind::Validation);
  ASSERT_EQ(validation.validations.size(), 2u);
  EXPECT_TRUE(validation.validations[0].passed);
  EXPECT_FALSE(validation.validations[1].passed);

  // Line 1 outside, 5 junk, 7 wrong sum, 9 no digit, block at 2 not closed,
  // block at 10 without header 2, 17 junk, block at 13 not closed.
  EXPECT_EQ(warningLines(contents), (std::vector<int>{1, 5, 7, 9, 2, 10, 17, 13}));
  EXPECT_NE(contents.warnings[1].message.find("\"some junk\""), std::string::npos) << contents.warnings[1].message;
}

TEST(RunBlockReader, FilesThatAreNoReportText) {
  Folder directory;
  const std::string block =
      reports::runBlockText(benchmarkBlock("AMD EPYC", {reports::benchmarkLineText("CompareStrRTL", '4', Scores({100, 100, 100}))}));
  struct Case {
    const char* name;
    // Bytes with zeros in them are built with an explicit length. From the literal alone the
    // string would end at the first zero, and the utf16be case would turn into an empty file.
    std::string bytes;
    std::size_t blocks;
    const char* warning;  // in the first warning; null: none
  };
  const Case cases[] = {
      {"empty", "", 0, "empty file"},
      {"utf16", std::string("[\0 \0R\0", 6), 0, "not 8-bit text"},
      {"utf16be", std::string("\0[\0 \0R\0u", 8), 0, "not 8-bit text"},
      {"utf16bom", std::string("\xFF\xFE[\0", 4), 0, "not 8-bit text"},
      {"bom", "\xEF\xBB\xBF" + block, 1, "byte order mark"},
      {"latin1",
       block + reports::runBlockText(benchmarkBlock("Genuine Intel\xAE CPU",
                                                    {reports::benchmarkLineText("CompareStrRTL", '4', Scores({1, 2, 3}))})),
       2, nullptr},
  };
  for (const Case& c : cases) {
    const std::string path = directory.write(c.name, c.bytes);
    const auto contents = reports::readRunBlockFile(path);
    EXPECT_EQ(contents.blocks.size(), c.blocks) << c.name;
    // A UTF-8 byte order mark gets a warning and its block is still read, while the UTF-16 cases
    // yield no block. In the latin1 case 0xAE, which isn't valid UTF-8 on its own, is accepted
    // without a warning.
    if (c.warning) {
      ASSERT_FALSE(contents.warnings.empty()) << c.name;
      EXPECT_NE(contents.warnings[0].message.find(c.warning), std::string::npos) << contents.warnings[0].message;
    } else {
      EXPECT_TRUE(contents.warnings.empty()) << c.name;
    }
  }
  // 0xAE becomes two bytes: its top two bits, 2, go into 0xC0 and make 0xC2, and its low six bits,
  // 0x2E, go into 0x80 and make 0xAE.
  EXPECT_EQ(reports::latin1ToUtf8("Genuine Intel\xAE"), "Genuine Intel\xC2\xAE");
  EXPECT_FALSE(reports::readRunBlockFile(directory.file("missing")).warnings.empty());

  // A huge file is read up to the limit, whole lines only, and says so.
  std::string many;
  for (int i = 0; i < 40; ++i) many += block;
  directory.write("huge", many);
  const auto cut = reports::readRunBlockFile(directory.file("huge"), block.size() * 10 + header1().size() + 2 + 5);
  EXPECT_EQ(cut.blocks.size(), 11u);  // ten whole blocks and the header lines of the next
  ASSERT_FALSE(cut.warnings.empty());
  EXPECT_NE(cut.warnings.back().message.find("larger than"), std::string::npos);
  EXPECT_EQ(cut.warnings.back().line, 41);
}

// What a crash or a full disk leaves: zeros in place of lines. Those lines
// are damaged, named once; every sound block and line is kept.
TEST(RunBlockReader, ZeroBytesDamageTheirLinesNotTheFile) {
  Folder directory;
  const auto block = [](std::uint32_t score) {
    return reports::runBlockText(
        benchmarkBlock("AMD EPYC", {reports::benchmarkLineText("CompareStrRTL", '4', Scores({score, score, score})),
                                    reports::benchmarkLineText("CompareStr_ZAR_Pas_11_a", 'C', Scores({9, 9, 9}))}));
  };
  const std::string good = block(100);  // 5 lines
  std::string middle = block(200);
  middle.replace(middle.find("CompareStr_ZAR"), 3, std::string(3, '\0'));  // line 9
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t blocks, lines;  // benchmark lines kept
    const char* warning;
  };
  const Case cases[] = {
      {"tail", good + std::string(4096, '\0'), 1, 2, "line 6 holds zero bytes"},
      {"middle", good + middle + std::string("\0\0\r\n\0\r\n", 6) + good, 3, 5, "lines 9, 11-12 hold zero bytes"},
  };
  for (const Case& c : cases) {
    const auto contents = reports::readRunBlockFile(directory.write(c.name, c.bytes));
    ASSERT_EQ(contents.blocks.size(), c.blocks) << c.name;
    std::size_t lines = 0;
    for (const auto& b : contents.blocks) lines += b.benchmarks.size();
    EXPECT_EQ(lines, c.lines) << c.name;
    // One warning covers the damaged lines of the file, with neighbours joined as in 11-12, and a
    // damaged line isn't reported a second time as junk.
    ASSERT_EQ(contents.warnings.size(), 1u) << c.name << ": " << contents.warnings.front().message;
    EXPECT_EQ(contents.warnings[0].message.rfind(c.warning, 0), 0u) << contents.warnings[0].message;
  }
}

// No timing takes no time: a line of zeros is damaged, warned about with
// its line, and left out.
TEST(RunBlockReader, ALineWhoseTotalIsZeroIsLeftOut) {
  const std::string text = reports::runBlockText(
      benchmarkBlock("AMD EPYC", {reports::benchmarkLineText("CompareStrRTL", '4', Scores({100, 100, 100})),
                                  "CompareStr_ZAR_Pas_11_a\tC\t0\t0\t0\t0"}));
  const auto contents = reports::readRunBlocks(text);
  ASSERT_EQ(contents.blocks.size(), 1u);
  ASSERT_EQ(contents.blocks[0].benchmarks.size(), 1u);
  EXPECT_EQ(contents.blocks[0].benchmarks[0].name, "CompareStrRTL");
  EXPECT_EQ(warningLines(contents), std::vector<int>{4});
  EXPECT_NE(contents.warnings[0].message.find("total is 0"), std::string::npos) << contents.warnings[0].message;
}

}  // namespace
