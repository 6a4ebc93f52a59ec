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
#include <tuple>

#include "candidates/entry_name.h"
#include "reports/report_file.h"
#include "reports/run_record.h"
#include "results/comparison.h"
#include "tests/e2e/program_run.h"
#include "tests/results/report_fixture.h"
#include "tests/results/results_run.h"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// RFC 4180 records: quoted fields may hold commas, quotes and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  // Starting with one empty record keeps rows.back() valid from the first character on.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field stands for one: the first is added and i++ steps
      // over the second, so "a""b" gives a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[i++];
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      // The opening quote switches the mode and is not part of the field. From here commas and
      // line breaks are plain text until the closing quote.
      quoted = any = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Just the pair CR LF ends a record. A lone CR or LF outside quotes would end up in the
      // field and show as a mismatch in the tests.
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
  // Takes in a last record that has no line break after it. After a final CR LF both the field and
  // the record are empty, and nothing is added.
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  // A final CR LF has already opened another record; it is dropped here so that it does not count
  // as a row. Empty text gives no rows.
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
    // An alignment of -1 means that there are fewer than two copies and hence no spread. Readers
    // test for >= 0 before they use it.
    double relative = 0, alignment = -1;
    unsigned total = 0;
  };
  // A machine absent from the inner map does not have the algorithm, which the CSV test expects to
  // see as "missing".
  std::map<std::string, std::map<int, Cell>> cells;  // algorithm -> machine
  std::map<std::string, double> geometricMean;
  std::set<std::string> marked;
  std::vector<std::string> order;
};

// Works in two steps: first each machine's best totals, relative speeds and spreads, then the
// means and the order over the machines. It calls nothing from results::, so an error there cannot
// repeat itself in the expected figures.
Expected expected() {
  Expected e;
  for (int m = 0; m < FiveMachines::kMachines; ++m) {
    const auto names = FiveMachines::names(m);
    std::map<std::string, std::vector<unsigned>> copies;  // algorithm -> best total of each copy
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // 0 means that nothing has been scored yet. Each planted entry therefore needs a block
      // without a fault: a 0 left over would become its algorithm's fastest total and then a
      // divisor.
      unsigned best = 0;
      for (int b = 0; b < FiveMachines::blocks(m); ++b) {
        // A faulted line marks the whole algorithm, on whichever machine it occurs, but gives no
        // figure. The entry's other blocks still count.
        if (FiveMachines::faulted(m, b, names[i])) {
          e.marked.insert(std::string(candidates::algorithmOf(names[i])));
          continue;
        }
        const auto s = FiveMachines::subs(m, b, i);
        // The total is the sum of the three parts within one block. Parts from different blocks
        // are not mixed.
        const unsigned t = s[0] + s[1] + s[2];
        if (best == 0 || t < best) best = t;
      }
      if (FiveMachines::failedValidation(m, names[i])) e.marked.insert(std::string(candidates::algorithmOf(names[i])));
      // Cuts an underscore and the one character after it: CompareStr_ZAR_Pas_11_a becomes
      // CompareStr_ZAR_Pas_11, while CompareStrRTL stays whole. An algorithm name that itself ends
      // that way, like CompareStr_ZAR_MMX_4, has to come with its copy letter. The result must
      // equal what algorithmOf gives for the same entry, because the marked names are looked up by
      // it when sorting.
      const std::string algorithm = names[i].size() > 2 && names[i][names[i].size() - 2] == '_'
                                        ? names[i].substr(0, names[i].size() - 2) : names[i];
      copies[algorithm].push_back(best);
    }
    // at() throws for a machine without a baseline, so the expected table can be computed only
    // while each of the five machines has one.
    const double baseline = copies.at("CompareStrRTL").front();
    for (const auto& [algorithm, totals] : copies) {
      const unsigned fastest = *std::min_element(totals.begin(), totals.end());
      const unsigned slowest = *std::max_element(totals.begin(), totals.end());
      Expected::Cell cell;
      cell.total = fastest;
      // Smaller totals are faster, so the baseline goes on top: a baseline of 300 against 150
      // gives 2.
      cell.relative = baseline / fastest;
      // The difference of the slowest and fastest copy over their mean, kept as a fraction: 110
      // against 100 gives 10 / 105, about 0.095. The CSV column is in percent, so the test
      // multiplies by 100.
      if (totals.size() > 1) cell.alignment = (double(slowest) - fastest) / ((double(slowest) + fastest) / 2);
      e.cells[algorithm][m] = cell;
    }
  }
  for (const auto& [algorithm, perMachine] : e.cells) {
    double logs = 0;
    // Summing logarithms and taking exp of their average gives the geometric mean: speeds of 2 and
    // 3 come to the square root of 6, about 2.449. The divisor is the number of machines that have
    // the algorithm, not five.
    for (const auto& [m, cell] : perMachine) logs += std::log(cell.relative);
    e.geometricMean[algorithm] = std::exp(logs / perMachine.size());
    e.order.push_back(algorithm);
  }
  // The names come out of a map in alphabetical order, and the stable sort keeps that order for
  // equal means.
  std::stable_sort(e.order.begin(), e.order.end(), [&](const std::string& a, const std::string& b) {
    // count() on a set is 0 or 1, so the unmarked algorithms sort before the marked ones whatever
    // their speeds are.
    if (e.marked.count(a) != e.marked.count(b)) return e.marked.count(a) < e.marked.count(b);
    return e.geometricMean[a] > e.geometricMean[b];
  });
  return e;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own folder with
// freshly written files and may add to it or write outputs there.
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
  // The checks below address columns by number, so this comparison also guards them: 4 is the
  // total, 5 the relative speed, 6 the spread, 7 the mean and 8 the status.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"rank", "algorithm", "machine", "best copy", "total", "relative speed",
                                               "alignment spread (%)", "geometric mean", "status", "blocks",
                                               "block spread (%)", "score", "relative speed low", "relative speed high",
                                               "machine rank", "figure", "geometric mean low", "geometric mean high", "loaded",
                                               "rank low", "rank high"}));
  const Expected e = expected();
  // Machines in path order: lab/alpha, lab/beta, lab/delta, lab/gamma, old.
  const std::vector<int> machineOrder{0, 1, 3, 2, 4};
  // An algorithm has a row for each machine, also where it is missing: 19 algorithms on 5 machines
  // and the header make 96 rows.
  ASSERT_EQ(rows.size(), 1 + e.order.size() * 5);
  std::vector<std::string> order;
  std::set<std::string> machineNames;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), 21u) << r;
    const std::string& algorithm = row[1];
    // The rows of one algorithm stand together, so a change of name starts the next one. The
    // number of names seen so far is then the expected rank.
    if (order.empty() || order.back() != algorithm) order.push_back(algorithm);
    EXPECT_EQ(row[0], std::to_string(order.size()));
    machineNames.insert(row[2]);
    // The header is row 0, so rows 1 to 5 belong to the first algorithm, 6 to 10 to the second,
    // and the remainder picks the machine.
    const int machine = machineOrder[(r - 1) % 5];
    const auto found = e.cells.at(algorithm).find(machine);
    if (found == e.cells.at(algorithm).end()) {
      EXPECT_EQ(row[8], "missing") << algorithm;
      // A missing cell has no figures to compare, so the checks on the numbers are skipped.
      continue;
    }
    const auto& cell = found->second;
    EXPECT_EQ(row[4], std::to_string(cell.total)) << algorithm << " " << machine;
    // The tolerance is half a unit of the fourth decimal, which allows for a figure rounded to
    // four places. The spread below is checked to half a unit of its second decimal.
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
  // Two machines share a tag and a processor, so their names take the folder to tell them apart.
  // The other three are unique without it.
  EXPECT_EQ(machineNames, (std::set<std::string>{
                              "Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/alpha",
                              "Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/delta",
                              "Yonah (Genuine Intel(R) CPU T2400)", "Dothan (Intel(R) Pentium(R) M)",
                              "Northwood (Intel(R) Pentium(R) 4)"}));
  // The two marked algorithms come last, named with their machine.
  EXPECT_EQ(order[order.size() - 2] + order.back() == "CompareStr_ZAR_MMX_4CompareStr_NOM_PAS_2" ||
                order[order.size() - 2] + order.back() == "CompareStr_NOM_PAS_2CompareStr_ZAR_MMX_4",
            true);
  // Only Dothan has a validation file: "passed" there alone, and nowhere a
  // claim without one.
  const std::string dothan = "Dothan (Intel(R) Pentium(R) M)";
  std::set<std::string> marks;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::string& status = rows[r][8];
    if (status == "missing") continue;
    if (rows[r][2] == dothan) {
      EXPECT_TRUE(status == "passed" || status == "failed validation") << rows[r][1] << ": " << status;
    } else {
      // Finding the text at position 0 means that the status begins with it, so "not validated;
      // 9999" is accepted as well.
      EXPECT_EQ(status.rfind("not validated", 0), 0u) << rows[r][1] << " on " << rows[r][2] << ": " << status;
    }
    // Collects the statuses that say more than the two plain ones, so that the comparison below
    // fails on an extra mark as well as on a lost one.
    if (status != "passed" && status != "not validated") marks.insert(rows[r][1] + " on " + rows[r][2] + ": " + status);
  }
  EXPECT_EQ(marks, (std::set<std::string>{"CompareStr_ZAR_MMX_4 on Dothan (Intel(R) Pentium(R) M): failed validation",
                                          "CompareStr_NOM_PAS_2 on Blended_SSE2_AMD_F26_M2 (AMD EPYC 7B13) in lab/delta: "
                                          "not validated; 9999"}));
  // The Markdown table names the machines in the status by their keys, as its columns do.
  const ProgramOutput markdown = runResults(directory_.path(), {"lab", "old"});
  // The row is marked for M4, where validation failed, and still lists the four machines that have
  // no validation results.
  EXPECT_NE(markdown.out.find("| failed validation on M4; not validated on M1, M2, M3, M5 |"), std::string::npos)
      << markdown.out;
  EXPECT_NE(markdown.out.find("| 9999 on M3; not validated on M1, M2, M3, M5 |"), std::string::npos);
}

TEST_F(ResultsProgram, WarningsNameTheJunkLinesAndTheRestIsUsed) {
  const ProgramOutput run = runResults(directory_.path(), {"."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (int line : FiveMachines::junkLines()) {
    const std::string where = "./lab/beta/CompareStr_2.9.4_Benchmark_Yonah.txt:" + std::to_string(line) + ": ";
    EXPECT_NE(run.err.find(where), std::string::npos) << where << "\n" << run.err;
  }
  // The message is expected to spell out \x01 as four characters, which keeps a raw control byte
  // from reaching the terminal.
  EXPECT_NE(run.err.find("\xC3\xA9t\xC3\xA9 \\x01 not a line"), std::string::npos) << run.err;  // Latin-1 shown as UTF-8
  // Markdown by default: every algorithm has its row, the machine of the
  // junk file included.
  for (const auto& name : {"CompareStr_YEB_IA32_9 (not in this version)", "CompareStr_YEB_IA32_17", "CompareStrRTL"})
    EXPECT_NE(run.out.find(std::string("| ") + name + " |"), std::string::npos) << name;
  // Keys follow the path order, so lab/beta, after lab/alpha, is M2.
  EXPECT_NE(run.out.find("| M2 | Yonah (Genuine Intel(R) CPU T2400) |"), std::string::npos) << run.out;
}

TEST_F(ResultsProgram, JsonHoldsTheMachinesAndTheAlgorithmsInRankOrder) {
  const ProgramOutput run = runResults(directory_.path(), {"--format=json", "--by-sub", "-o", "out.json", "lab", "old"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // With -o the report goes to the file and standard output stays empty.
  EXPECT_TRUE(run.out.empty());
  const auto json = nlohmann::json::parse(e2e::readFile(directory_.file("out.json")));
  EXPECT_EQ(json["format"], "tiltyard-results/3");
  EXPECT_EQ(json["ranked_by"], "harrell-davis-0.25");
  ASSERT_EQ(json["machines"].size(), 5u);
  // The machines array is in path order, so index 0 is lab/alpha.
  EXPECT_EQ(json["machines"][0]["has_baseline"], true);
  const auto& alpha = json["machines"][0];
  EXPECT_EQ(alpha["cpu_string"], "Blended_SSE2_AMD_F26_M2");
  EXPECT_EQ(alpha["cpu"], cpuText("AMD EPYC 7B13", 2000.0));
  EXPECT_EQ(alpha["run_dates"], (nlohmann::json{"12/20/26 05:33:38", "12/21/26 05:33:38", "12/22/26 05:33:38"}));
  // Index 3 is lab/gamma, the one machine of the five with a validation file. The path is given
  // relative to the working folder, as the argument "lab" was.
  EXPECT_EQ(json["machines"][3]["validation_file"], "lab/gamma/CompareStr_2.9.4_Validation_Dothan.txt");
  const Expected e = expected();
  ASSERT_EQ(json["algorithms"].size(), e.order.size());
  for (std::size_t i = 0; i < e.order.size(); ++i) {
    const auto& algorithm = json["algorithms"][i];
    EXPECT_EQ(algorithm["name"], e.order[i]);
    // Ranks are expected to run 1, 2, 3 and so on without sharing, so a rank is the position plus
    // one.
    EXPECT_EQ(algorithm["rank"], i + 1);
    EXPECT_NEAR(algorithm["geometric_mean"].get<double>(), e.geometricMean.at(e.order[i]), 0.00005);
    ASSERT_EQ(algorithm["machines"].size(), 5u);
  }
  // --by-sub adds one full ranking for each of the three sub-benchmarks, and no algorithm may drop
  // out of any of them.
  for (const char* sub : {"sub 1", "sub 2", "sub 3"}) EXPECT_EQ(json["by_sub"][sub].size(), e.order.size()) << sub;
  // The junk lines planted in lab/beta have to turn up in the JSON too, not just on standard
  // error.
  EXPECT_FALSE(json["warnings"].empty());
}

TEST_F(ResultsProgram, ChartsAreValidSvgAndPng) {
  // The ending of the chart's name picks the format, so the two formats take two runs. The table
  // goes to a file in both.
  const ProgramOutput run = runResults(directory_.path(), {"--chart", "chart.svg", "-o", "table.md", "lab"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ProgramOutput png = runResults(directory_.path(), {"--chart", "chart.png", "-o", "table.md", "lab"});
  ASSERT_EQ(png.exitCode, 0) << png.err;

  const std::string svg = e2e::readFile(directory_.file("chart.svg"));
  // Qt parses the document as a reader independent of the text searches below. Malformed SVG makes
  // isValid() false.
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid());
  EXPECT_NE(svg.find("CompareStr_ZAR_Pas_11"), std::string::npos);  // the axes carry the names
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(e2e::readFile(directory_.file("chart.png"))), "PNG"));
  EXPECT_GT(image.width(), 500);
  EXPECT_GT(image.height(), 500);
}

TEST_F(ResultsProgram, FilesNamedOneByOnePairByTheirFolder) {
  // The two paths spell the same folder differently, "./lab/gamma" and "lab//gamma". Pairing them
  // takes a comparison of folders, not of the texts.
  const ProgramOutput run = runResults(directory_.path(), {"--format", "json", "./lab/gamma/CompareStr_2.9.4_Benchmark_Dothan.txt",
                                                           "lab//gamma/CompareStr_2.9.4_Validation_Dothan.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["machines"].size(), 1u);
  // The name has no folder added, since no second machine shares it.
  EXPECT_EQ(json["machines"][0]["name"], "Dothan (Intel(R) Pentium(R) M)");
  // The path is reported as it was typed, with its double slash, although the pairing sees through
  // it.
  EXPECT_EQ(json["machines"][0]["validation_file"], "lab//gamma/CompareStr_2.9.4_Validation_Dothan.txt");
  // The algorithm that failed is marked, so it ranks last.
  EXPECT_EQ(json["algorithms"].back()["status"], "failed validation on Dothan (Intel(R) Pentium(R) M)");
}

// An empty result tells the caller that there is no browser it may execute, and the test is then
// skipped rather than failed.
std::string chromium() {
  const char* path = "/usr/bin/chromium";
  return ::access(path, X_OK) == 0 ? path : "";
}

TEST_F(ResultsProgram, HtmlPageLoadsInAHeadlessBrowserWithEveryRow) {
  if (chromium().empty()) GTEST_SKIP() << "no /usr/bin/chromium";
  // A CPU text that would be markup if it were not escaped.
  const std::string hostile = directory_.file("lab/zeta");
  fs::create_directories(hostile);
  // This makes a sixth machine, but both of its entries exist on the others, so the number of
  // algorithms stays 19. If the script in the CPU text ran, it would change the page's title,
  // which is checked below.
  e2e::writeFile(hostile + "/CompareStr_2.9.4_Benchmark_Presler.txt",
                 benchmarkBlock(cpuText("Evil <script>document.title='owned'</script> & Co"),
                                {{"CompareStrRTL", '4', {100, 100, 100}}, {"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}}}));
  const ProgramOutput run = runResults(directory_.path(), {"--format", "html", "--by-sub", "-o", "page.html", "lab", "old"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The browser gets a folder of its own for its profile, its output and its log, apart from the
  // reports and without settings from earlier sessions.
  e2e::TemporaryDirectory profile;
  e2e::RunOptions options;
  options.executable = chromium();
  // The log is sent to standard error, which is captured in a file, so that the console messages
  // of the page can be searched afterwards.
  options.arguments = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update", "--disable-sync",
                       "--user-data-dir=" + profile.path(), "--enable-logging=stderr", "--v=0"};
  // Chromium refuses to start as root while its sandbox is on, as happens in many containers.
  if (::geteuid() == 0) options.arguments.push_back("--no-sandbox");
  // --dump-dom prints the document after its scripts have run, so the checks see what the scripts
  // made of the page and not just the file as written.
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
    // Counts the occurrences by searching on from one character after the last hit; npos ends the
    // loop.
    for (std::size_t at = dom.find(row); at != std::string::npos; at = dom.find(row, at + 1)) ++count;
    // The four are the ranking by total and the three that --by-sub adds.
    EXPECT_EQ(count, 4u) << name;
  }
  std::size_t machines = 0;
  for (std::size_t at = dom.find("<tr class=\"machine\">"); at != std::string::npos; at = dom.find("<tr class=\"machine\">", at + 1))
    ++machines;
  // The five machines of the fixture and the one added in this test.
  EXPECT_EQ(machines, 6u);
  // The ranking first, its legend, then the machines; every cell of a
  // machine with several blocks says how far they differ.
  EXPECT_NE(dom.find("6 machines, 19 algorithms."), std::string::npos);
  EXPECT_LT(dom.find("<table class=\"ranking\""), dom.find("<ul class=\"legend\""));
  EXPECT_LT(dom.find("<ul class=\"legend\""), dom.find("<table class=\"machines\""));
  EXPECT_NE(dom.find("<span>blocks "), std::string::npos);
  EXPECT_NE(dom.find("<title>CompareStr results</title>"), std::string::npos);  // the CPU text ran no script
  // The markup in the CPU text is still there, but as escaped text.
  EXPECT_NE(dom.find("Evil &lt;script&gt;"), std::string::npos);
  EXPECT_NE(dom.find("data-loaded=\"yes\""), std::string::npos) << "the chart did not load";
  EXPECT_EQ(dom.find("data-loaded=\"error\""), std::string::npos);
  // Chromium labels a page's console messages with CONSOLE, so finding none means that the scripts
  // logged nothing.
  EXPECT_EQ(log.find("CONSOLE"), std::string::npos) << log;
  EXPECT_EQ(log.find("Uncaught"), std::string::npos) << log;
}

// A benchmark file of every table entry, the baseline line as `baseline`
// gives it ("" leaves it out); entry i scores (100 + i) * factor in all.
std::string machineFile(const std::string& folder, const std::string& cpuString, const std::string& processor,
                        unsigned factor, const std::string& baseline = "normal") {
  fs::create_directories(folder);
  std::vector<Line> lines;
  const auto names = tableNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // This is the figure of one sub-benchmark, so an entry's total is three times it. At factor 1
    // the baseline, entry 0, totals 3 * 400 = 1200 and entry 1 totals 3 * 101 = 303.
    const unsigned third = static_cast<unsigned>((i == 0 ? 400 : 100 + i) * factor);
    // With "9999" the baseline's line is written as a faulted one. The other two variants edit the
    // finished text below.
    lines.push_back({names[i], "4C08"[i % 4], {third, third, third}, i == 0 && baseline == "9999"});
  }
  std::string text = benchmarkBlock(cpuText(processor, 2596.6), lines);
  // The tab makes the search hit the name at the start of its line. The end is taken just past the
  // CR LF, so the line can be cut out whole.
  const std::size_t rtl = text.find("CompareStrRTL\t");
  const std::size_t end = text.find("\r\n", rtl) + 2;
  if (baseline == "missing") text.erase(rtl, end - rtl);
  // Leaving out the last two characters keeps the CR LF, so the cut-off line stays a line of its
  // own and does not swallow the next one.
  if (baseline == "damaged") text.replace(rtl, end - rtl - 2, "CompareStrRTL\t4\t1200\t12");
  const std::string path = folder + "/CompareStr_2.9.4_Benchmark_" + cpuString + ".txt";
  e2e::writeFile(path, text);
  return path;
}

TEST(ResultsProgramBaseline, AMachineWithoutABaselineIsNamedAndLeftOutOfTheRanking) {
  // The three ways to lose a baseline must lead to the same warning and the same ranking.
  for (const char* baseline : {"missing", "damaged", "9999"}) {
    e2e::TemporaryDirectory directory;
    machineFile(directory.file("a"), "Yonah", "Genuine Intel(R) CPU T2400", 1);
    // Without a baseline, its figures would turn the ranking round.
    machineFile(directory.file("b"), "Dothan", "Intel(R) Pentium(R) M", 3, baseline);
    const ProgramOutput run = runResults(directory.path(), {"--format", "json", "."});
    ASSERT_EQ(run.exitCode, 0) << baseline << "\n" << run.err;
    std::size_t lines = 0;
    for (std::size_t at = run.err.find("has no baseline"); at != std::string::npos; at = run.err.find("has no baseline", at + 1))
      ++lines;
    // One warning for the machine, not one for each algorithm that lacks a relative speed because
    // of it.
    EXPECT_EQ(lines, 1u) << run.err;
    EXPECT_NE(run.err.find("Dothan (Intel(R) Pentium(R) M) has no baseline (its CompareStrRTL line is missing or damaged) "
                           "and cannot give relative speeds"),
              std::string::npos)
        << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["machines"][0]["has_baseline"], true) << baseline;  // the folders in path order: a, b
    EXPECT_EQ(json["machines"][1]["has_baseline"], false) << baseline;
    // Ranked by machine a alone: an algorithm's best copy is its first, with
    // 3 * (100 + i) beside the baseline's 1200.
    const auto& algorithms = json["algorithms"];
    // The 17 algorithms of the table and the baseline.
    ASSERT_EQ(algorithms.size(), 18u);
    const auto names = tableNames();
    for (std::size_t k = 0; k < 17; ++k) {
      const auto& algorithm = algorithms[k];
      // names[0] is the baseline and each algorithm then has four copies, so algorithm k starts at
      // 4 * k + 1: 1, 5, 9 and so on up to 65.
      EXPECT_EQ(algorithm["name"], std::string(candidates::algorithmOf(names[4 * k + 1]))) << baseline;
      EXPECT_EQ(algorithm["rank"], k + 1);
      // Runs from 1200 / 303, about 3.96, down to 1200 / 495, about 2.42. The speeds fall with k,
      // which is why the rank is k + 1.
      EXPECT_NEAR(algorithm["geometric_mean"].get<double>(), 1200.0 / (3 * (100 + 4 * k + 1)), 0.00005);
      EXPECT_TRUE(algorithm["machines"][1]["relative_speed"].is_null());
      // The measured total is still reported for the machine without a baseline; what it lacks is
      // the relative speed.
      EXPECT_FALSE(algorithm["machines"][1]["total"].is_null());
    }
    // The baseline's own speed is 1, below the slowest of the others at 2.42, so it comes last.
    EXPECT_EQ(algorithms[17]["name"], "CompareStrRTL");
  }
  // With no machine that has one there is nothing to rank by.
  e2e::TemporaryDirectory alone;
  machineFile(alone.file("b"), "Dothan", "Intel(R) Pentium(R) M", 1, "damaged");
  const ProgramOutput run = runResults(alone.path(), {"."});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("tiltyard-results: no machine has a baseline (CompareStrRTL line): nothing to rank by"),
            std::string::npos)
      << run.err;
  // No part of a table may come out when the run ends in this error.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

// The texts an SVG document draws.
std::set<std::string> svgTexts(const std::string& svg) {
  std::set<std::string> texts;
  // Takes whatever stands between a '>' and the next '<', which needs no XML parser. Entities stay
  // encoded, so a text with an ampersand would have to be looked up in its escaped form.
  for (std::size_t at = svg.find('>'); at != std::string::npos; at = svg.find('>', at + 1)) {
    const std::size_t end = svg.find('<', at);
    if (end == std::string::npos) break;
    std::string text = svg.substr(at + 1, end - at - 1);
    // Drops the white space between tags. The set merges repeated texts, so count() says whether a
    // text is there and not how often.
    if (text.find_first_not_of(" \n\r\t") != std::string::npos) texts.insert(text);
  }
  return texts;
}

TEST(ResultsProgramCharts, LabelsAndMachineNamesStandInFullAtEveryNumberOfMachines) {
  const std::vector<std::pair<std::string, std::string>> kinds{
      {"Blended_SSE2_AMD_F26_M2", "AMD EPYC 7B13"}, {"Blended_SSE2_AMD_F26_M2", "AMD EPYC 7B13"},
      {"Blended_SSE2_Intel_F6_M5", "Intel(R) Xeon(R) Processor @ 2.00GHz"}};
  // One machine and three: the room for labels differs between them, and in both the texts must be
  // whole.
  for (const std::size_t count : {1u, 3u}) {
    e2e::TemporaryDirectory directory;
    // The first two machines have the same tag and processor, so their names need the folder,
    // which makes them longer. A factor of 2 on the second one scales its baseline too and leaves
    // its relative speeds alone.
    for (std::size_t m = 0; m < count; ++m)
      machineFile(directory.file("host" + std::to_string(m + 1)), kinds[m].first, kinds[m].second, 1 + m % 2);
    const ProgramOutput run = runResults(directory.path(), {"--chart", "chart.svg", "--format", "json", "."});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const std::set<std::string> texts = svgTexts(e2e::readFile(directory.file("chart.svg")));
    for (const auto& algorithm : json["algorithms"]) {
      // The label is built from the JSON of the same run, so chart and table must agree on rank
      // and name.
      const std::string label = std::to_string(algorithm["rank"].get<int>()) + ". " + algorithm["name"].get<std::string>();
      EXPECT_EQ(texts.count(label), 1u) << count << " machines: " << label;
    }
    for (std::size_t m = 0; m < count; ++m) {
      const std::string key = "M" + std::to_string(m + 1);
      EXPECT_EQ(texts.count(key), 1u) << key;  // the legend's key
      // The key's text must hold the machine's name in full, exactly as the JSON gives it.
      EXPECT_EQ(texts.count(key + ": " + json["machines"][m]["name"].get<std::string>()), 1u) << key;
    }
    // Looks for both forms of a shortened label, three full stops and the single ellipsis
    // character.
    for (const auto& text : texts)
      EXPECT_TRUE(text.find("...") == std::string::npos && text.find("\u2026") == std::string::npos) << text;
  }
}

// A table of two rows keeps its axis numbers and titles, and the SVG names
// fonts a browser knows, a generic family last (the toolkit's own name for
// its sans face is known to no browser, which falls back to a serif one).
TEST(ResultsProgramCharts, AShortTableKeepsItsAxesInFontsBrowsersKnow) {
  e2e::TemporaryDirectory directory;
  e2e::writeFile(directory.file("CompareStr_2.9.4_Benchmark_M1.txt"),
                 benchmarkBlock(cpuText("AMD EPYC 7B13"),
                                {{"CompareStrRTL", '4', {100, 100, 100}}, {"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}}}));
  ASSERT_EQ(runResults(directory.path(), {"--chart", "chart.svg", "."}).exitCode, 0);
  const std::string svg = e2e::readFile(directory.file("chart.svg"));
  const std::set<std::string> texts = svgTexts(svg);
  // The faster entry totals 150 against the baseline's 300, a relative speed of 2, so the axis has
  // to show 0.0 and 2.0.
  for (const char* text : {"relative speed", "alignment spread (%)", "0.0", "2.0"}) EXPECT_EQ(texts.count(text), 1u) << text;
  for (const auto& text : texts) EXPECT_EQ(text.find("..."), std::string::npos) << text;
  std::size_t families = 0;
  for (std::size_t at = svg.find("font-family=\""); at != std::string::npos; at = svg.find("font-family=\"", at + 1)) {
    // 13 is the length of the searched text font-family=" with its quote, so the name starts right
    // after it.
    const std::size_t start = at + 13;
    const std::string family = svg.substr(start, svg.find('"', start) - start);
    // ", sans-serif" is 12 characters long. Asking for more than 12 demands a named font before
    // the generic one.
    EXPECT_TRUE(family.size() > 12 && family.compare(family.size() - 12, 12, ", sans-serif") == 0) << family;
    ++families;
  }
  // Without this check a chart that named no font at all would pass, because the loop would have
  // nothing to look at.
  EXPECT_GT(families, 0u);
}

TEST(ResultsProgramPage, OneMachineInWordsAndFigures) {
  e2e::TemporaryDirectory directory;
  const std::string file = machineFile(directory.file("host"), "Yonah", "Genuine Intel(R) CPU T2400", 1);
  // The record takes the benchmark file's name with .txt replaced by .jsonl, which pairs the two.
  // It has no entries but gives the number of rounds.
  e2e::writeFile(file.substr(0, file.size() - 4) + ".jsonl",
                 R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":3,"entries":[]})" "\n");
  const ProgramOutput run = runResults(directory.path(), {"--format", "html", "."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("<p>1 machine, 18 algorithms."), std::string::npos);
  // Tag, processor, OS, MHz rounded, blocks, rounds.
  EXPECT_NE(run.out.find("<td><code>Yonah</code></td><td>Genuine Intel(R) CPU T2400</td><td><small>Debian GNU/Linux 12"),
            std::string::npos)
      << run.out;
  // The file says 2596.6 MHz, shown as 2597. The 1 is the single block and the 3 is the record's
  // rounds.
  EXPECT_NE(run.out.find("<td class=\"number\">2597</td><td class=\"number\">1</td><td class=\"number\">3</td>"),
            std::string::npos);
  // The run has no faulted line, no unstable entry and no validation file, so these marks must
  // stand in the page whatever the results are.
  for (const char* mark : {">FAILED<", ">9999<", ">~<"}) EXPECT_NE(run.out.find(mark), std::string::npos) << mark;
}

TEST(ResultsProgramExitCodes, UsageErrorsAndNothingUsable) {
  e2e::TemporaryDirectory directory;
  e2e::writeFile(directory.file("CompareStr_2.9.4_Benchmark_Yonah.txt"), "nothing but junk\r\n");
  // The validation file is sound, which shows that one without benchmark results does not make a
  // usable machine.
  e2e::writeFile(directory.file("CompareStr_2.9.4_Validation_Yonah.txt"),
                 validationBlock(cpuText("Genuine Intel(R) CPU T2400"), {{"CompareStrRTL", true}}));
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  // Exit code 2 stands for a wrong command line and 1 for files or folders that give nothing to
  // work with.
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
    // The empty message of the --help case is found in any text, so that case checks the exit code
    // alone.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.exitCode != 0) {
      EXPECT_TRUE(run.out.empty()) << run.out;
    }
  }
  const ProgramOutput junk = runResults(directory.path(), {"."});
  EXPECT_NE(junk.err.find("CompareStr_2.9.4_Benchmark_Yonah.txt:1: not a run-block line"), std::string::npos) << junk.err;
  // The chart's ending is refused before a file of that name is created.
  EXPECT_FALSE(fs::exists(directory.file("x.gif")));
}

TEST(ResultsProgramRecords, UnstableEntriesFromTheRunRecordAreMarked) {
  e2e::TemporaryDirectory directory;
  const std::string base = directory.file("CompareStr_2.9.4_Benchmark_Yonah");
  // The slower entry, the baseline, is written second; the ranking does not depend on the order of
  // the lines.
  e2e::writeFile(base + ".txt", benchmarkBlock(cpuText("Genuine Intel(R) CPU T2400"),
                                               {{"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}},
                                                {"CompareStrRTL", '4', {100, 100, 100}}}));
  e2e::writeFile(base + ".jsonl",
                 R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":3,"wall_seconds":130.2,)"
                 R"("machine":{"brand":"Genuine Intel(R) CPU T2400","governor":"performance"},)"
                 R"("entries":[{"name":"CompareStr_ZAR_Pas_11_a","spread_percent":7.5,"unstable":true}]})"
                 "\n");
  // The record is not named on the command line. It is found beside the benchmark file through the
  // shared name.
  const ProgramOutput run = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["machines"][0]["rounds"], 3);
  EXPECT_EQ(json["machines"][0]["record"]["governor"], "performance");
  EXPECT_EQ(json["algorithms"][0]["name"], "CompareStr_ZAR_Pas_11");
  // "not validated" comes from the absence of a validation file, "unstable" from the entry's flag
  // in the record. The two are joined with a semicolon.
  EXPECT_EQ(json["algorithms"][0]["machines"][0]["status"], "not validated; unstable");
  const ProgramOutput text = runResults(directory.path(), {"."});
  // A table cell reads relative speed, best total, its copy and the mark: 300 / 150 is 2.00,
  // reached by copy a.
  EXPECT_NE(text.out.find("2.00 (150 a) ~"), std::string::npos) << text.out;
  // One block of three rounds, said as such.
  EXPECT_NE(text.out.find("| 2.9.4 | 1 | 3 |"), std::string::npos) << text.out;
}

// A run with a loaded routine, in files of its own beside the contest's:
// one machine, the loaded algorithm ranked with the others and marked as
// not part of the contest's table in every format; its own copy of the
// table's lines does not count twice. Without the contest's files the
// loaded run is a machine of its own.
TEST(ResultsProgramLoaded, ALoadedRunJoinsTheContestsMachineMarkedInEveryFormat) {
  e2e::TemporaryDirectory directory;
  const std::string base = directory.file("CompareStr_2.9.4_Benchmark_Yonah");
  const std::string cpu = cpuText("Genuine Intel(R) CPU T2400");
  e2e::writeFile(base + ".txt", benchmarkBlock(cpu, {{"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}},
                                                      {"CompareStrRTL", '4', {100, 100, 100}}}));
  // The loaded routine totals 120, a speed of 300 / 120 = 2.5, and so comes before ZAR_Pas_11 with
  // 2. The copy of ZAR_Pas_11 in this file is made far slower, at 2700, so that the total shows
  // which file was used.
  const std::vector<Line> loadedBlock = {{"CompareStr_EXA_Pas_1_a", '0', {40, 40, 40}},
                                         {"CompareStr_ZAR_Pas_11_a", 'C', {900, 900, 900}},
                                         {"CompareStrRTL", '4', {100, 100, 100}}};
  e2e::writeFile(base + ".loaded.txt", benchmarkBlock(cpu, loadedBlock));
  // The loaded run has a validation file of its own. The contest's file says nothing about the
  // loaded routine, so its "passed" must come from here.
  e2e::writeFile(directory.file("CompareStr_2.9.4_Validation_Yonah.loaded.txt"),
                 validationBlock(cpu, {{"CompareStr_EXA_Pas_1_a", true}}));
  e2e::writeFile(directory.file("CompareStr_2.9.4_Validation_Yonah.txt"),
                 validationBlock(cpu, {{"CompareStr_ZAR_Pas_11_a", true}, {"CompareStrRTL", true}}));

  const ProgramOutput json = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  // Both benchmark files carry the same tag, Yonah, and must not count as two machines.
  ASSERT_EQ(parsed["machines"].size(), 1u) << json.out;
  ASSERT_EQ(parsed["algorithms"].size(), 3u) << json.out;
  EXPECT_EQ(parsed["algorithms"][0]["name"], "CompareStr_EXA_Pas_1");
  EXPECT_EQ(parsed["algorithms"][0]["rank"], 1);
  EXPECT_EQ(parsed["algorithms"][0]["loaded"], true);
  EXPECT_EQ(parsed["algorithms"][0]["machines"][0]["status"], "passed");
  // The contest's own line counts, not the loaded run's slower copy of it.
  EXPECT_EQ(parsed["algorithms"][1]["name"], "CompareStr_ZAR_Pas_11");
  EXPECT_EQ(parsed["algorithms"][1]["loaded"], false);
  EXPECT_EQ(parsed["algorithms"][1]["machines"][0]["total"], 150);

  const ProgramOutput markdown = runResults(directory.path(), {"."});
  EXPECT_NE(markdown.out.find("| 1 | CompareStr_EXA_Pas_1 (loaded, not in the contest's table) |"), std::string::npos)
      << markdown.out;
  const ProgramOutput csv = runResults(directory.path(), {"--format", "csv", "."});
  const auto rows = parseCsv(csv.out);
  ASSERT_GE(rows.size(), 3u);
  // Column 18 holds "yes" for a loaded algorithm and is empty for one of the contest, as row 2,
  // ZAR_Pas_11, shows.
  EXPECT_EQ(rows[0][18], "loaded");
  EXPECT_EQ(rows[1][1], "CompareStr_EXA_Pas_1");
  EXPECT_EQ(rows[1][18], "yes");
  EXPECT_EQ(rows[2][18], "");
  const ProgramOutput page = runResults(directory.path(), {"--format", "html", "."});
  // In HTML the apostrophe is written as an entity, so the text differs from the Markdown one
  // checked above.
  EXPECT_NE(page.out.find("<small>(loaded, not in the contest&#39;s table)</small>"), std::string::npos) << page.out;

  // Takes away the contest's benchmark file but leaves both validation files, so the loaded run is
  // the one source of figures.
  fs::remove(base + ".txt");
  const ProgramOutput alone = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  const auto aloneParsed = nlohmann::json::parse(alone.out);
  ASSERT_EQ(aloneParsed["machines"].size(), 1u);
  // Now the slow copy counts: 300 / 2700 is about 0.11, below the baseline's 1, which puts
  // ZAR_Pas_11 last.
  EXPECT_EQ(aloneParsed["algorithms"][2]["name"], "CompareStr_ZAR_Pas_11");
  EXPECT_EQ(aloneParsed["algorithms"][2]["machines"][0]["total"], 2700);
  // No record says so, but the table does not know the name.
  EXPECT_EQ(aloneParsed["algorithms"][0]["loaded"], true);
  EXPECT_EQ(aloneParsed["algorithms"][2]["loaded"], false);
}

TEST(ResultsProgramRecords, JsonShowsTheRecordsFieldsWithTheirTypes) {
  e2e::TemporaryDirectory directory;
  reports::RunRecord record;
  // Seconds since 1970 in UTC; the report is expected to show them as 2026-12-20T10:26:57Z.
  record.started = 1797762417;
  record.wallSeconds = 130.25;
  record.rounds = 3;
  // The byte AE on its own is not valid UTF-8, and the JSON parser used below throws on such
  // input. The record's writer therefore has to convert it.
  record.machine.cpu = "Genuine Intel\xAE CPU T2400";
  record.machine.family = 6;
  record.machine.mhz = 1833.5;
  record.machine.logicalCpus = 2;
  record.machine.loadAverageStart = 0.5;
  record.machine.priorityRaised = true;
  // The fields not set above, such as the governor and the load average at the end, go into the
  // line as null, which the last checks rely on.
  const std::string line = reports::runRecordLine(record);
  std::vector<std::string> block;
  std::istringstream lines(benchmarkBlock(cpuText("Genuine Intel(R) CPU T2400"), {{"CompareStrRTL", '4', {100, 100, 100}}}));
  // getline removes the LF, and cutting one more character removes the CR, so the block holds bare
  // lines.
  for (std::string text; std::getline(lines, text);) block.push_back(text.substr(0, text.size() - 1));
  // The files are written by the reports code itself and not by hand, so the test covers the path
  // from the writer to the report.
  reports::appendRunBlock(directory.file("CompareStr_2.9.4_Benchmark_Yonah.txt"), block, line);

  const ProgramOutput run = runResults(directory.path(), {"--format", "json", "."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // ordered_json keeps the fields in the order of the text, and comparing two such objects takes
  // that order into account.
  const auto shown = nlohmann::ordered_json::parse(run.out)["machines"][0];
  EXPECT_EQ(shown["rounds"], 3);
  // Every field of the record's machine, nulls, booleans, numbers and the
  // load average's object as they stand, between its start and wall time.
  nlohmann::ordered_json expected = {{"started", "2026-12-20T10:26:57Z"}};
  const auto written = nlohmann::ordered_json::parse(line);
  // Copies the machine's fields from the written line rather than listing them, so a field added
  // to the record is expected in the report without a change here.
  for (const auto& fact : written["machine"].items()) expected[fact.key()] = fact.value();
  expected["wall_seconds"] = 130.25;
  EXPECT_EQ(shown["record"], expected) << shown["record"].dump();
  EXPECT_TRUE(shown["record"]["governor"].is_null());
  EXPECT_EQ(shown["record"]["load_average"], nlohmann::ordered_json({{"start", 0.5}, {"end", nullptr}}));
}

}  // namespace

namespace {

// Two runs of one drifting machine, one with three rounds' sweeps and one
// with one round's; CompareStr_NOM_PAS_2 ticks exactly as ZAR_Pas_11's
// copy a, and YEB_IA32_17 is 20 % slower than it.
struct PlantedRuns {
  // Declared before the constructor's writes need it, and removed together with the object, so a
  // test must keep its PlantedRuns alive while it runs the program.
  e2e::TemporaryDirectory directory;
  PlantedRuns() {
    // CompareStr_ZAR_Pas_11_a and CompareStr_NOM_PAS_2_a are given the same two numbers, which is
    // what makes their ticks equal. Copy b is 5 % slower, so copy a is the best one.
    const std::vector<PlantedEntry> entries{{"CompareStrRTL", 2.0, 1},
                                            {"CompareStr_ZAR_Pas_11_a", 1.0, 2},
                                            {"CompareStr_ZAR_Pas_11_b", 1.05, 3},
                                            {"CompareStr_NOM_PAS_2_a", 1.0, 2},
                                            {"CompareStr_YEB_IA32_17_a", 1.2, 4}};
    fs::create_directories(directory.file("sweeps"));
    fs::create_directories(directory.file("few"));
    // 15 sweeps are above the 9 that a verdict needs, and the 5 of the other run are below.
    writePlantedRun(directory.file("sweeps/CompareStr_2.9.4_Benchmark_Yonah.txt"), "Genuine Intel(R) CPU T2400",
                    entries, 15);
    writePlantedRun(directory.file("few/CompareStr_2.9.4_Benchmark_Yonah.txt"), "Genuine Intel(R) CPU T2400",
                    entries, 5);
  }
};

}  // namespace

// The exit code carries the verdict for scripts: 0 for faster, 3 for slower, 4 when no difference
// is shown or there are too few sweeps.
TEST(ResultsProgramCompare, VerdictsAndTheirExitCodes) {
  PlantedRuns runs;
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string lastLine;  // of standard output
  };
  const std::string zar = "CompareStr_ZAR_Pas_11", yeb = "CompareStr_YEB_IA32_17", nom = "CompareStr_NOM_PAS_2";
  const std::vector<Case> cases{
      {{"--compare", zar, yeb, "sweeps"}, 0, "]: faster"},
      {{"--compare", yeb, zar, "sweeps"}, 3, "]: slower"},
      {{"--compare", zar, nom, "sweeps"}, 4, "+0.0 % [+0.0, +0.0]: no difference shown"},
      {{"--compare", zar, yeb, "few"}, 4, "Over the machines: fewer than 9 sweeps: no verdict"},
      // The machine without enough sweeps is named and left out of the whole.
      {{"--compare", zar, yeb, "few", "sweeps"}, 0, "Over 1 machine: +"},
  };
  for (const Case& c : cases) {
    const ProgramOutput run = runResults(runs.directory.path(), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[1] << " " << c.arguments[2] << "\n" << run.out << run.err;
    // The output ends in a line break, so the search for the one before it starts two characters
    // from the end. What follows is the last line.
    const std::string last = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    EXPECT_NE(last.find(c.lastLine), std::string::npos) << last;
  }
  // How much faster: the planted 20 %, both ways round (1 / 1.2 - 1 the other way).
  for (const auto& [a, b, planted] : {std::tuple{zar, yeb, 20.0}, std::tuple{yeb, zar, -100.0 / 6}}) {
    // The numbers are read as values here because the cases above check just the wording of the
    // verdict.
    const ProgramOutput run = runResults(runs.directory.path(), {"--compare", a, b, "sweeps"});
    const std::string machine = "M1 Yonah (Genuine Intel(R) CPU T2400): ";
    const std::size_t at = run.out.find(machine);
    ASSERT_NE(at, std::string::npos) << run.out;
    // stod reads the signed number right after the machine's name and stops at the blank. The
    // tolerance of one percentage point leaves room for the planted drift.
    EXPECT_NEAR(std::stod(run.out.substr(at + machine.size())), planted, 1.0) << run.out;
  }
  const ProgramOutput both = runResults(runs.directory.path(), {"--compare", zar, yeb, "few", "sweeps"});
  // The machine left out is still listed, with the number of sweeps it has.
  EXPECT_NE(both.out.find("fewer than 9 sweeps: no verdict (5 sweeps)"), std::string::npos) << both.out;
}

TEST(ResultsProgramCompare, NamesNotInTheFilesAndUsageErrorsWriteNothing) {
  PlantedRuns runs;
  const std::string zar = "CompareStr_ZAR_Pas_11";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  // Names that the files do not hold give exit code 1, while a wrong combination of arguments
  // gives 2.
  const std::vector<Case> cases{
      {{"--compare", zar, "CompareStr_XYZ_1", "-o", "out.txt", "sweeps"}, 1,
       "tiltyard-results: no algorithm named 'CompareStr_XYZ_1' in the files given"},
      {{"--compare", "CompareStr_ZAR_Pas_11_a", zar, "-o", "out.txt", "sweeps"}, 1,
       "tiltyard-results: 'CompareStr_ZAR_Pas_11_a' is a copy; compare the algorithm 'CompareStr_ZAR_Pas_11'"},
      {{"--compare", zar, "sweeps"}, 2, "--compare needs two algorithm names and then report files or folders"},
      {{"--compare", zar, zar, "--format", "json", "sweeps"}, 2, "--compare prints a verdict"},
      {{"--compare", zar, zar, "--chart", "x.svg", "sweeps"}, 2, "--compare prints a verdict"},
  };
  for (const Case& c : cases) {
    const ProgramOutput run = runResults(runs.directory.path(), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // An error leaves standard output empty, so a script that reads it cannot take a message for a
    // verdict.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // Checked after all the cases: the two that passed -o must not have left even an empty file
  // behind.
  EXPECT_FALSE(fs::exists(runs.directory.file("out.txt")));
  EXPECT_FALSE(fs::exists(runs.directory.file("x.svg")));
}

TEST(ResultsProgramCompare, TheTableGivesRankIntervalsFromTheSweeps) {
  PlantedRuns runs;
  const ProgramOutput run = runResults(runs.directory.path(), {"--format", "json", "sweeps"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  // Three rounds of five sweeps each.
  EXPECT_EQ(json["machines"][0]["sweeps"], 15);
  // Bootstrap intervals depend on the random draws, so the seed is part of the report and is fixed
  // here.
  EXPECT_EQ(json["machines"][0]["bootstrap"]["seed"], 12);
  EXPECT_EQ(json["machines"][0]["bootstrap"]["method"], "sweeps");
  using Rank = std::tuple<int, int, int>;
  // Holds rank, lowest rank and highest rank by algorithm, so that one comparison after the loop
  // checks them together.
  std::map<std::string, Rank> ranks;
  for (const auto& row : json["algorithms"]) {
    EXPECT_FALSE(row.contains("rank_shared")) << row["name"];
    ranks[row["name"]] = {row["rank"], row["rank_low"], row["rank_high"]};
    EXPECT_TRUE(row["geometric_mean_interval"].is_array()) << row["name"];
    // One machine: its ranks are the table's.
    const auto& cell = row["machines"][0];
    // The tuple built from the machine's cell must equal the one just stored from the table's row.
    EXPECT_EQ(Rank(cell["rank"], cell["rank_low"], cell["rank_high"]), ranks[row["name"]]) << row["name"];
    // The relative speed lies inside its own interval.
    const auto& interval = cell["relative_speed_interval"];
    EXPECT_LE(interval[0].get<double>(), cell["relative_speed"].get<double>()) << row["name"];
    EXPECT_GE(interval[1].get<double>(), cell["relative_speed"].get<double>()) << row["name"];
  }
  // ZAR_Pas_11 and NOM_PAS_2 time alike to the last tick: the second of
  // them by the table's order reaches up to the first's rank.
  using Ranks = std::map<std::string, Rank>;
  // A range of 1 to 2 beside rank 2 says that the first place is within reach. The first keeps 1
  // to 1, so the ranges of two equal algorithms are not symmetric.
  EXPECT_EQ(ranks, (Ranks{{"CompareStr_ZAR_Pas_11", {1, 1, 1}},
                          {"CompareStr_NOM_PAS_2", {2, 1, 2}},
                          {"CompareStr_YEB_IA32_17", {3, 3, 3}},
                          {"CompareStrRTL", {4, 4, 4}}}));
  // The machine's entries, in rank order, with the next one's ratio.
  const auto& entries = json["machines"][0]["entries"];
  // Entries are copies and not algorithms: ZAR_Pas_11 has two, which makes five for four
  // algorithms.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[4]["name"], "CompareStrRTL");
  // The last entry has no next one to be compared with.
  EXPECT_TRUE(entries[4]["next_ratio_interval"].is_null());
  // The planted speeds are 2.0 for the baseline and 1.2 for YEB_IA32_17, a ratio of about 1.67, so
  // the interval's lower end has to lie above 1.5.
  EXPECT_GT(entries[3]["next_ratio_interval"][0].get<double>(), 1.5);  // YEB_IA32_17 to the baseline
  const ProgramOutput markdown = runResults(runs.directory.path(), {"sweeps"});
  EXPECT_NE(markdown.out.find("| 1 | CompareStr_ZAR_Pas_11 | 2.0"), std::string::npos) << markdown.out;
  // The Markdown table writes a range with an en dash where the ranks differ and a single number
  // where they agree.
  EXPECT_NE(markdown.out.find("| 1\u20132 | CompareStr_NOM_PAS_2 |"), std::string::npos) << markdown.out;
  const auto csv = parseCsv(runResults(runs.directory.path(), {"--format", "csv", "sweeps"}).out);
  ASSERT_GE(csv.size(), 3u);
  // The table's rank stays a plain number in CSV so that it can be read as one; its range has two
  // columns of its own.
  EXPECT_EQ(csv[2][0], "2");
  EXPECT_EQ(csv[2][14], "1\u20132");  // the machine's rank
  EXPECT_EQ(csv[2][19], "1");           // rank low
  EXPECT_EQ(csv[2][20], "2");           // rank high

  // Five sweeps: ranks one per position, no intervals.
  const auto few = nlohmann::json::parse(runResults(runs.directory.path(), {"--format", "json", "few"}).out);
  // With fewer than 9 sweeps there is no bootstrap, so the fields that come from it are null
  // rather than absent.
  EXPECT_TRUE(few["machines"][0]["bootstrap"].is_null());
  EXPECT_TRUE(few["machines"][0]["entries"].is_null());
  for (const auto& row : few["algorithms"]) {
    // Without intervals the range shrinks to the rank itself, which leaves even the two algorithms
    // that tick alike in separate places.
    EXPECT_EQ(row["rank_low"], row["rank"]) << row["name"];
    EXPECT_EQ(row["rank_high"], row["rank"]) << row["name"];
    EXPECT_TRUE(row["geometric_mean_interval"].is_null()) << row["name"];
  }
}

TEST(ResultsProgramCompare, AFirstFormatRecordOfThreeRoundsCountsFifteenSweeps) {
  e2e::TemporaryDirectory directory;
  const std::string base = directory.file("CompareStr_2.9.4_Benchmark_Yonah");
  e2e::writeFile(base + ".txt", benchmarkBlock(cpuText("Genuine Intel(R) CPU T2400"),
                                               {{"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}},
                                                {"CompareStr_YEB_IA32_17_a", 'C', {60, 60, 60}},
                                                {"CompareStrRTL", '4', {100, 100, 100}}}));
  // Rounds of five back-to-back reruns: round r's rerun k is sweep 5r + k.
  const auto entry = [](const char* name, int ticks) {
    // Builds five ticks that rise by one: 1000 gives [1000,1001,1002,1003,1004].
    std::string five = "[";
    for (int k = 0; k < 5; ++k) five += std::string(k ? "," : "") + std::to_string(ticks + k);
    five += "]";
    // Each round repeats the same five ticks for the three sub-benchmarks. Three rounds of five
    // reruns make the 15 sweeps.
    std::string rounds = R"("rounds":[)";
    for (int r = 0; r < 3; ++r)
      rounds += std::string(r ? "," : "") + R"({"scores":[50,50,50],"ticks":[)" + five + "," + five + "," + five + "]}";
    // Scores and best are the same for each entry, so within the record nothing but the ticks
    // tells the entries apart.
    return R"({"name":")" + std::string(name) + R"(","best":[50,50,50,150],)" + rounds + "]}";
  };
  e2e::writeFile(base + ".jsonl", R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":3,"counter_frequency":1000,)"
                                  R"("entries":[)" + entry("CompareStr_ZAR_Pas_11_a", 1000) + "," +
                                      entry("CompareStr_YEB_IA32_17_a", 1200) + "," + entry("CompareStrRTL", 2000) +
                                      "]}\n");
  // The ticks are about 1000 against 1200, so the first algorithm has to come out as the faster
  // one.
  const ProgramOutput run = runResults(directory.path(), {"--compare", "CompareStr_ZAR_Pas_11", "CompareStr_YEB_IA32_17", "."});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("]: faster"), std::string::npos) << run.out;
  const auto json = nlohmann::json::parse(runResults(directory.path(), {"--format", "json", "."}).out);
  EXPECT_EQ(json["machines"][0]["rounds"], 3);  // the record is read
  // No field of the record states this number: it follows from 3 rounds with 5 ticks each.
  // Counting rounds as sweeps would give 3, too few for a verdict.
  EXPECT_EQ(json["machines"][0]["sweeps"], 15);
  EXPECT_EQ(json["algorithms"][0]["name"], "CompareStr_ZAR_Pas_11");
}
