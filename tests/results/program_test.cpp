// tiltyard-results run as a user runs it: over report files of five
// machines that the test writes, checked against figures computed here from
// the same numbers; the outputs parsed, the charts decoded and the page
// opened in a headless browser. No display is used.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "reports/report_file.h"
#include "reports/run_record.h"
#include "results/comparison.h"
#include "tests/e2e/program_run.h"
#include "tests/results/report_fixture.h"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

struct ProgramOutput {
  int exitCode = -1;
  std::string out, err;
};

ProgramOutput runResults(const std::string& directory, const std::vector<std::string>& arguments) {
  e2e::RunOptions options;
  options.executable = TILTYARD_RESULTS_PROGRAM;
  options.arguments = arguments;
  options.directory = directory;
  options.stdoutPath = directory + "/.stdout";
  options.stderrPath = directory + "/.stderr";
  ProgramOutput run;
  run.exitCode = e2e::runProgram(options, std::chrono::seconds(120));
  run.out = e2e::readFile(options.stdoutPath);
  run.err = e2e::readFile(options.stderrPath);
  return run;
}

// RFC 4180 records: quoted fields may hold commas, quotes and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[i++];
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
      any = true;
    }
  }
  EXPECT_FALSE(quoted) << "unterminated quote";
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  if (rows.back().empty()) rows.pop_back();
  (void)any;
  return rows;
}

// The expected table, computed straight from the figures the files were
// written from: each entry's best scored total over the blocks, an
// algorithm's best copy, baseline / best, the alignment spread, the
// geometric mean, and the rank (the marked ones after the others).
struct Expected {
  struct Cell {
    double relative = 0, alignment = -1;
    unsigned total = 0;
  };
  std::map<std::string, std::map<int, Cell>> cells;  // algorithm -> machine
  std::map<std::string, double> geometricMean;
  std::set<std::string> marked;
  std::vector<std::string> order;
};

Expected expected() {
  Expected e;
  for (int m = 0; m < FiveMachines::kMachines; ++m) {
    const auto names = FiveMachines::names(m);
    std::map<std::string, std::vector<unsigned>> copies;  // algorithm -> best total of each copy
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      unsigned best = 0;
      for (int b = 0; b < FiveMachines::blocks(m); ++b) {
        if (FiveMachines::faulted(m, b, names[i])) {
          e.marked.insert(results::algorithmName(names[i]));
          continue;
        }
        const auto s = FiveMachines::subs(m, b, i);
        const unsigned t = s[0] + s[1] + s[2];
        if (best == 0 || t < best) best = t;
      }
      if (FiveMachines::failedValidation(m, names[i])) e.marked.insert(results::algorithmName(names[i]));
      const std::string algorithm = names[i].size() > 2 && names[i][names[i].size() - 2] == '_'
                                        ? names[i].substr(0, names[i].size() - 2) : names[i];
      copies[algorithm].push_back(best);
    }
    const double baseline = copies.at("CompareStrRTL").front();
    for (const auto& [algorithm, totals] : copies) {
      const unsigned fastest = *std::min_element(totals.begin(), totals.end());
      const unsigned slowest = *std::max_element(totals.begin(), totals.end());
      Expected::Cell cell;
      cell.total = fastest;
      cell.relative = baseline / fastest;
      if (totals.size() > 1) cell.alignment = (double(slowest) - fastest) / fastest;
      e.cells[algorithm][m] = cell;
    }
  }
  for (const auto& [algorithm, perMachine] : e.cells) {
    double logs = 0;
    for (const auto& [m, cell] : perMachine) logs += std::log(cell.relative);
    e.geometricMean[algorithm] = std::exp(logs / perMachine.size());
    e.order.push_back(algorithm);
  }
  std::stable_sort(e.order.begin(), e.order.end(), [&](const std::string& a, const std::string& b) {
    if (e.marked.count(a) != e.marked.count(b)) return e.marked.count(a) < e.marked.count(b);
    return e.geometricMean[a] > e.geometricMean[b];
  });
  return e;
}

class ResultsProgram : public testing::Test {
 protected:
  void SetUp() override {
    files_ = FiveMachines::write(directory_.path());
  }
  e2e::TemporaryDirectory directory_;
  std::vector<std::string> files_;
};

TEST_F(ResultsProgram, CsvAgreesWithAnIndependentComputation) {
  const ProgramOutput run = runResults(directory_.path(), {"--format", "csv", "lab", "old"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rows = parseCsv(run.out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"rank", "algorithm", "machine", "best copy", "total", "relative speed",
                                               "alignment spread (%)", "geometric mean", "status", "blocks",
                                               "block spread (%)", "score"}));
  const Expected e = expected();
  // Machines in path order: lab/alpha, lab/beta, lab/delta, lab/gamma, old.
  const std::vector<int> machineOrder{0, 1, 3, 2, 4};
  ASSERT_EQ(rows.size(), 1 + e.order.size() * 5);
  std::vector<std::string> order;
  std::set<std::string> machineNames;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), 12u) << r;
    const std::string& algorithm = row[1];
    if (order.empty() || order.back() != algorithm) order.push_back(algorithm);
    EXPECT_EQ(row[0], std::to_string(order.size()));
    machineNames.insert(row[2]);
    const int machine = machineOrder[(r - 1) % 5];
    const auto found = e.cells.at(algorithm).find(machine);
    if (found == e.cells.at(algorithm).end()) {
      EXPECT_EQ(row[8], "missing") << algorithm;
      continue;
    }
    const auto& cell = found->second;
    EXPECT_EQ(row[4], std::to_string(cell.total)) << algorithm << " " << machine;
    EXPECT_NEAR(std::stod(row[5]), cell.relative, 0.00005) << algorithm << " " << machine;
    if (cell.alignment >= 0) {
      EXPECT_NEAR(std::stod(row[6]), cell.alignment * 100, 0.005) << algorithm;
    } else {
      EXPECT_EQ(row[6], "");
    }
    EXPECT_NEAR(std::stod(row[7]), e.geometricMean.at(algorithm), 0.00005) << algorithm;
  }
  EXPECT_EQ(order, e.order);
  EXPECT_EQ(order.size(), 19u);  // the 17, the baseline and the other version's renamed one
  EXPECT_EQ(machineNames, (std::set<std::string>{
                              "Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/alpha",
                              "Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/delta",
                              "Yonah (Genuine Intel(R) CPU T2400)", "Dothan (Intel(R) Pentium(R) M)",
                              "Northwood (Intel(R) Pentium(R) 4)"}));
  // The two marked algorithms come last, named with their machine.
  EXPECT_EQ(order[order.size() - 2] + order.back() == "CompareStr_ZAR_MMX_4CompareStr_NOM_PAS_2" ||
                order[order.size() - 2] + order.back() == "CompareStr_NOM_PAS_2CompareStr_ZAR_MMX_4",
            true);
  std::set<std::string> marks;
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r][8] != "passed" && rows[r][8] != "missing") marks.insert(rows[r][1] + " on " + rows[r][2] + ": " + rows[r][8]);
  EXPECT_EQ(marks, (std::set<std::string>{"CompareStr_ZAR_MMX_4 on Dothan (Intel(R) Pentium(R) M): failed validation",
                                          "CompareStr_NOM_PAS_2 on Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/delta: 9999"}));
  // The Markdown table names the machines in the status.
  const ProgramOutput markdown = runResults(directory_.path(), {"lab", "old"});
  EXPECT_NE(markdown.out.find("| failed validation on Dothan (Intel(R) Pentium(R) M) |"), std::string::npos) << markdown.out;
  EXPECT_NE(markdown.out.find("| 9999 on Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/delta |"), std::string::npos);
}

TEST_F(ResultsProgram, WarningsNameTheJunkLinesAndTheRestIsUsed) {
  const ProgramOutput run = runResults(directory_.path(), {"."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (int line : FiveMachines::junkLines()) {
    const std::string where = "./lab/beta/CompareStr_2.9.4_Benchmark_Yonah.txt:" + std::to_string(line) + ": ";
    EXPECT_NE(run.err.find(where), std::string::npos) << where << "\n" << run.err;
  }
  EXPECT_NE(run.err.find("\xC3\xA9t\xC3\xA9 \\x01 not a line"), std::string::npos) << run.err;  // Latin-1 shown as UTF-8
  // Markdown by default: every algorithm has its row, the machine of the
  // junk file included.
  for (const auto& name : {"CompareStr_YEB_IA32_9 (not in this version)", "CompareStr_YEB_IA32_17", "CompareStrRTL"})
    EXPECT_NE(run.out.find(std::string("| ") + name + " |"), std::string::npos) << name;
  EXPECT_NE(run.out.find("| M2 | Yonah (Genuine Intel(R) CPU T2400) |"), std::string::npos) << run.out;
}

TEST_F(ResultsProgram, JsonHoldsTheMachinesAndTheAlgorithmsInRankOrder) {
  const ProgramOutput run = runResults(directory_.path(), {"--format=json", "--by-sub", "-o", "out.json", "lab", "old"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  const auto json = nlohmann::json::parse(e2e::readFile(directory_.file("out.json")));
  ASSERT_EQ(json["machines"].size(), 5u);
  const auto& alpha = json["machines"][0];
  EXPECT_EQ(alpha["cpu_string"], "Blended_SSE2_AMD_F26_M2");
  EXPECT_EQ(alpha["cpu"], cpuText("AMD EPYC 7B13", 2000.0));
  EXPECT_EQ(alpha["run_dates"], (nlohmann::json{"12/20/26 05:33:38", "12/21/26 05:33:38", "12/22/26 05:33:38"}));
  EXPECT_EQ(json["machines"][3]["validation_file"], "lab/gamma/CompareStr_2.9.4_Validation_Dothan.txt");
  const Expected e = expected();
  ASSERT_EQ(json["algorithms"].size(), e.order.size());
  for (std::size_t i = 0; i < e.order.size(); ++i) {
    const auto& algorithm = json["algorithms"][i];
    EXPECT_EQ(algorithm["name"], e.order[i]);
    EXPECT_EQ(algorithm["rank"], i + 1);
    EXPECT_NEAR(algorithm["geometric_mean"].get<double>(), e.geometricMean.at(e.order[i]), 0.00005);
    ASSERT_EQ(algorithm["machines"].size(), 5u);
  }
  for (const char* sub : {"sub 1", "sub 2", "sub 3"}) EXPECT_EQ(json["by_sub"][sub].size(), e.order.size()) << sub;
  EXPECT_FALSE(json["warnings"].empty());
}

TEST_F(ResultsProgram, ChartsAreValidSvgAndPng) {
  const ProgramOutput run = runResults(directory_.path(), {"--chart", "chart.svg", "-o", "table.md", "lab"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ProgramOutput png = runResults(directory_.path(), {"--chart", "chart.png", "-o", "table.md", "lab"});
  ASSERT_EQ(png.exitCode, 0) << png.err;

  const std::string svg = e2e::readFile(directory_.file("chart.svg"));
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid());
  EXPECT_NE(svg.find("CompareStr_ZAR_Pas_11"), std::string::npos);  // the axes carry the names
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(e2e::readFile(directory_.file("chart.png"))), "PNG"));
  EXPECT_GT(image.width(), 500);
  EXPECT_GT(image.height(), 500);
}

TEST_F(ResultsProgram, FilesNamedOneByOnePairByTheirFolder) {
  const ProgramOutput run = runResults(directory_.path(), {"--format", "json", "./lab/gamma/CompareStr_2.9.4_Benchmark_Dothan.txt",
                                                           "lab//gamma/CompareStr_2.9.4_Validation_Dothan.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["machines"].size(), 1u);
  EXPECT_EQ(json["machines"][0]["name"], "Dothan (Intel(R) Pentium(R) M)");
  EXPECT_EQ(json["machines"][0]["validation_file"], "lab//gamma/CompareStr_2.9.4_Validation_Dothan.txt");
  EXPECT_EQ(json["algorithms"].back()["status"], "failed validation on Dothan (Intel(R) Pentium(R) M)");
}

std::string chromium() {
  const char* path = "/usr/bin/chromium";
  return ::access(path, X_OK) == 0 ? path : "";
}

TEST_F(ResultsProgram, HtmlPageLoadsInAHeadlessBrowserWithEveryRow) {
  if (chromium().empty()) GTEST_SKIP() << "no /usr/bin/chromium";
  // A CPU text that would be markup if it were not escaped.
  const std::string hostile = directory_.file("lab/zeta");
  fs::create_directories(hostile);
  e2e::writeFile(hostile + "/CompareStr_2.9.4_Benchmark_Presler.txt",
                 benchmarkBlock(cpuText("Evil <script>document.title='owned'</script> & Co"),
                                {{"CompareStrRTL", '4', {100, 100, 100}}, {"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}}}));
  const ProgramOutput run = runResults(directory_.path(), {"--format", "html", "--by-sub", "-o", "page.html", "lab", "old"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  e2e::TemporaryDirectory profile;
  e2e::RunOptions options;
  options.executable = chromium();
  options.arguments = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update", "--disable-sync",
                       "--user-data-dir=" + profile.path(), "--enable-logging=stderr", "--v=0"};
  if (::geteuid() == 0) options.arguments.push_back("--no-sandbox");
  options.arguments.push_back("--dump-dom");
  options.arguments.push_back("file://" + directory_.file("page.html"));
  options.directory = profile.path();
  options.stdoutPath = profile.file("dom.html");
  options.stderrPath = profile.file("log.txt");
  ASSERT_EQ(e2e::runProgram(options, std::chrono::seconds(90)), 0) << e2e::readFile(options.stderrPath);
  const std::string dom = e2e::readFile(options.stdoutPath);
  const std::string log = e2e::readFile(options.stderrPath);

  // Every algorithm has its row in each of the four rankings.
  const Expected e = expected();
  for (const auto& name : e.order) {
    const std::string row = "data-algorithm=\"" + name + "\"";
    std::size_t count = 0;
    for (std::size_t at = dom.find(row); at != std::string::npos; at = dom.find(row, at + 1)) ++count;
    EXPECT_EQ(count, 4u) << name;
  }
  std::size_t machines = 0;
  for (std::size_t at = dom.find("<tr class=\"machine\">"); at != std::string::npos; at = dom.find("<tr class=\"machine\">", at + 1))
    ++machines;
  EXPECT_EQ(machines, 6u);
  EXPECT_NE(dom.find("<title>CompareStr results</title>"), std::string::npos);  // the CPU text ran no script
  EXPECT_NE(dom.find("Evil &lt;script&gt;"), std::string::npos);
  EXPECT_NE(dom.find("data-loaded=\"yes\""), std::string::npos) << "the chart did not load";
  EXPECT_EQ(dom.find("data-loaded=\"error\""), std::string::npos);
  EXPECT_EQ(log.find("CONSOLE"), std::string::npos) << log;
  EXPECT_EQ(log.find("Uncaught"), std::string::npos) << log;
}

TEST(ResultsProgramExitCodes, UsageErrorsAndNothingUsable) {
  e2e::TemporaryDirectory directory;
  e2e::writeFile(directory.file("CompareStr_2.9.4_Benchmark_Yonah.txt"), "nothing but junk\r\n");
  e2e::writeFile(directory.file("CompareStr_2.9.4_Validation_Yonah.txt"),
                 validationBlock(cpuText("Genuine Intel(R) CPU T2400"), {{"CompareStrRTL", true}}));
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "no report files or folders given"},
      {{"--format", "pdf", "."}, 2, "unknown format"},
      {{"--chart", "x.gif", "."}, 2, "must end in .svg or .png"},
      {{"--frobnicate", "."}, 2, "frobnicate"},
      {{"."}, 1, "no usable benchmark results"},
      {{"missing-folder"}, 1, "missing-folder: no such file or folder"},
      {{"--help"}, 0, ""},
  };
  for (const Case& c : cases) {
    const ProgramOutput run = runResults(directory.path(), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.exitCode != 0) {
      EXPECT_TRUE(run.out.empty()) << run.out;
    }
  }
  const ProgramOutput junk = runResults(directory.path(), {"."});
  EXPECT_NE(junk.err.find("CompareStr_2.9.4_Benchmark_Yonah.txt:1: not a run-block line"), std::string::npos) << junk.err;
  EXPECT_FALSE(fs::exists(directory.file("x.gif")));
}

TEST(ResultsProgramRecords, UnstableEntriesFromTheRunRecordAreMarked) {
  e2e::TemporaryDirectory directory;
  const std::string base = directory.file("CompareStr_2.9.4_Benchmark_Yonah");
  e2e::writeFile(base + ".txt", benchmarkBlock(cpuText("Genuine Intel(R) CPU T2400"),
                                               {{"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}},
                                                {"CompareStrRTL", '4', {100, 100, 100}}}));
  e2e::writeFile(base + ".jsonl",
                 R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":3,"wall_seconds":130.2,)"
                 R"("machine":{"brand":"Genuine Intel(R) CPU T2400","governor":"performance"},)"
                 R"("entries":[{"name":"CompareStr_ZAR_Pas_11_a","spread_percent":7.5,"unstable":true}]})"
                 "\n");
  const ProgramOutput run = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["machines"][0]["rounds"], 3);
  EXPECT_EQ(json["machines"][0]["record"]["governor"], "performance");
  EXPECT_EQ(json["algorithms"][0]["name"], "CompareStr_ZAR_Pas_11");
  EXPECT_EQ(json["algorithms"][0]["machines"][0]["status"], "passed; unstable");
  const ProgramOutput text = runResults(directory.path(), {"."});
  EXPECT_NE(text.out.find("2.00 (150 a) ~"), std::string::npos) << text.out;
}

TEST(ResultsProgramRecords, JsonShowsTheRecordsFieldsWithTheirTypes) {
  e2e::TemporaryDirectory directory;
  reports::RunRecord record;
  record.started = 1797762417;
  record.wallSeconds = 130.25;
  record.rounds = 3;
  record.machine.cpu = "Genuine Intel\xAE CPU T2400";
  record.machine.family = 6;
  record.machine.mhz = 1833.5;
  record.machine.logicalCpus = 2;
  record.machine.loadAverageStart = 0.5;
  record.machine.priorityRaised = true;
  const std::string line = reports::runRecordLine(record);
  std::vector<std::string> block;
  std::istringstream lines(benchmarkBlock(cpuText("Genuine Intel(R) CPU T2400"), {{"CompareStrRTL", '4', {100, 100, 100}}}));
  for (std::string text; std::getline(lines, text);) block.push_back(text.substr(0, text.size() - 1));
  reports::appendRunBlock(directory.file("CompareStr_2.9.4_Benchmark_Yonah.txt"), block, line);

  const ProgramOutput run = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto shown = nlohmann::ordered_json::parse(run.out)["machines"][0];
  EXPECT_EQ(shown["rounds"], 3);
  // Every field of the record's machine, nulls, booleans, numbers and the
  // load average's object as they stand, between its start and wall time.
  nlohmann::ordered_json expected = {{"started", "2026-12-20T10:26:57Z"}};
  const auto written = nlohmann::ordered_json::parse(line);
  for (const auto& fact : written["machine"].items()) expected[fact.key()] = fact.value();
  expected["wall_seconds"] = 130.25;
  EXPECT_EQ(shown["record"], expected) << shown["record"].dump();
  EXPECT_TRUE(shown["record"]["governor"].is_null());
  EXPECT_EQ(shown["record"]["load_average"], nlohmann::ordered_json({{"start", 0.5}, {"end", nullptr}}));
}

}  // namespace
