// Names, blocks and header lines of the report files.
#include "tests/e2e/report_checks.h"

#include <gtest/gtest.h>

#include <regex>

#include "sysinfo/VantorCPUID.h"

namespace e2e {
namespace {

// Puts a backslash before each regex metacharacter so that expectHeaders matches program names and
// versions literally: "2.9" becomes "2\.9", whose dot no longer matches any character.
std::string escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

std::string reportFileName(const std::string& kind) {
  std::string tag = VantorTargetStr[VantorTarget];
  // Family and model go in as decimal numbers, so a family of 25 reads "_F25".
  if (VantorTarget <= 4)
    tag += std::string("_") + VendorStr[CPU.Vendor] + "_F" + std::to_string(CPU.EffFamily) + "_M" +
           std::to_string(CPU.EffModel);
  return "CompareStr_" + programVersion() + "_" + kind + "_" + tag + ".txt";
}

std::vector<RunBlock> runBlocks(const std::vector<std::string>& lines) {
  std::vector<RunBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    RunBlock block;
    block.header1 = lines[i++];
    if (i < lines.size()) block.header2 = lines[i++];
    while (i < lines.size() && !lines[i].empty()) block.lines.push_back(lines[i++]);
    // No empty line closed this block. The failure is non-fatal and the partial block is still
    // returned, so the caller can go on checking.
    if (i == lines.size()) {
      ADD_FAILURE() << "run block without its empty last line: " << block.header1;
      blocks.push_back(std::move(block));
      break;
    }
    // Steps over the closing empty line: "h1", "h2", "a", "" gives one block whose lines hold just
    // "a".
    ++i;
    blocks.push_back(std::move(block));
  }
  return blocks;
}

void expectHeaders(const RunBlock& block, const std::string& run) {
  // The date and time are the C locale's short date and long time.
  const std::string executable = programPath().substr(programPath().rfind('/') + 1);
  // `run` goes into the pattern unescaped, so it must hold no metacharacters.
  const std::regex header1(R"(\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\] Running ")" + escaped(executable) +
                           "\" " + run + " version " + escaped(programVersion()) +
                           R"( with compiler settings: "[^"]*"\.)");
  EXPECT_TRUE(std::regex_match(block.header1, header1)) << block.header1;
  const std::regex header2(R"(OS: "[^"]+"\. CPU :"[^"]+ / [^"]+"\.)");
  EXPECT_TRUE(std::regex_match(block.header2, header2)) << block.header2;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // Without a further tab the count is huge and substr takes the rest: "a\t\tb" gives "a", ""
    // and "b", and an empty line gives one empty field.
    result.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return result;
    start = tab + 1;
  }
}

std::string recordFileName(const std::string& reportName) {
  return reportName.substr(0, reportName.rfind('.')) + ".jsonl";
}

}  // namespace e2e
