// The run record line: valid JSON on one line, the documented field names,
// nulls where a figure is missing, and 8-bit texts that survive as Latin-1;
// and the reader, which gives back what was written.
#include "reports/run_record.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <nlohmann/json.hpp>

#include "reports/run_record_reader.h"

namespace {

using nlohmann::json;

// The benchmark record shared by the writer's and the reader's tests. The governor and the end
// load are left unset and the second entry has no figures, so one record shows both the filled and
// the missing form of a field.
reports::RunRecord benchmarkRecord() {
  reports::RunRecord r;
  r.kind = reports::RunKind::Benchmark;
  r.tool = {"tiltyard", "2.9.4", "62", "GCC-12.2.0", "R- Q- O+"};
  r.started = 1797762417;  // 2026-12-20T10:26:57Z
  r.finished = r.started + 125;
  r.wallSeconds = 126.5;
  r.rounds = 2;
  r.counterFrequency = 1000000000;
  r.machine.os = "Debian";
  r.machine.cpu = "Sk\xE6r CPU";
  r.machine.details = "MMX SSE";
  r.machine.cpuString = "Blended_SSE2_AMD_F26_M2";
  r.machine.vendor = "AuthenticAMD";
  r.machine.family = 25;
  r.machine.model = 167;
  r.machine.stepping = 1;
  r.machine.mhz = 2596.1;
  r.machine.logicalCpus = 15;
  r.machine.allowedCpus = 15;
  r.machine.kernel = "6.1.0";
  r.machine.loadAverageStart = 0.5;
  r.machine.priorityRaised = true;
  r.schedule = reports::Schedule::Interleaved;
  r.sweeps = 10;
  r.seed = 4294967295u;
  r.warmUpPasses = 5000;
  r.rankedBy = "harrell-davis-0.25";
  r.bootstrap = reports::BootstrapFacts{10000, 17, 0.95, "sweeps"};
  r.loaded = {{"/home/b\xE6r/own.so", std::string(64, 'a'), 1, {"CompareStr_Own", "CompareStr_Own2"}}};
  reports::BenchmarkEntry good;
  good.name = "CompareStr_A_a";
  good.digit = '4';
  // Each names its entry; the record writes the sub-benchmark from 1.
  good.reruns = {{0, 0, 1, 500}, {0, 0, 0, 400}, {0, 0, 2, 700}, {9, 0, 0, 410}};
  good.best = std::array<std::uint32_t, 4>{80, 77, 94, 251};
  good.median = 251.25;
  good.interval = std::array<double, 2>{249.5, 260.125};
  good.figure = 249.75;
  good.figureInterval = std::array<double, 2>{249.0, 251.5};
  good.rank = 1;
  good.rankLow = 1;
  good.rankHigh = 3;
  good.spreadPercent = 1.5;
  good.scatterPercent = 0.75;
  r.benchmarkEntries.push_back(good);
  reports::BenchmarkEntry bad;
  bad.name = "CompareStr_B_c";
  bad.digit = 'C';
  bad.loaded = true;
  // The 1 is this entry's place in the list. runRecordLine leaves it out and the reader puts it
  // back from the position, so another number here would break the comparison after readBack.
  // Sub-benchmark 2 is written as 3.
  bad.reruns = {{0, 1, 2, 12}};
  bad.unstable = true;
  r.benchmarkEntries.push_back(bad);
  return r;
}

TEST(RunRecord, BenchmarkLineHoldsEveryFieldUnderItsName) {
  const std::string line = reports::runRecordLine(benchmarkRecord());
  // One record is one line: the writer adds no line break, and the reader takes the file line by
  // line, so a break inside a record would tear it in two.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const json j = json::parse(line);
  EXPECT_EQ(j["format"], "tiltyard-run/3");
  EXPECT_EQ(j["ranked_by"], "harrell-davis-0.25");
  EXPECT_EQ(j["kind"], "benchmark");
  // A braced list whose items are pairs starting with a string becomes a JSON object; the reruns
  // further down start with numbers and become arrays. Comparing whole objects also catches a
  // field too many.
  EXPECT_EQ(j["tool"], json({{"name", "tiltyard"}, {"version", "2.9.4"}, {"build", "62"},
                             {"compiler", "GCC-12.2.0"}, {"settings", "R- Q- O+"}}));
  EXPECT_EQ(j["started"], "2026-12-20T10:26:57Z");
  EXPECT_EQ(j["finished"], "2026-12-20T10:29:02Z");
  EXPECT_EQ(j["wall_seconds"], 126.5);
  EXPECT_EQ(j["rounds"], 2);
  EXPECT_EQ(j["schedule"], "interleaved");
  EXPECT_EQ(j["sweeps"], 10);
  EXPECT_EQ(j["seed"], 4294967295u);
  EXPECT_EQ(j["warm_up_passes"], 5000);
  EXPECT_EQ(j["bootstrap"], json({{"resamples", 10000}, {"seed", 17}, {"level", 0.95}, {"method", "sweeps"}}));
  EXPECT_EQ(j["counter_frequency"], 1000000000);
  EXPECT_EQ(j["loaded"], json::array({{{"file", "/home/b\xC3\xA6r/own.so"}, {"sha256", std::string(64, 'a')},
                                        {"kit_version", 1}, {"algorithms", {"CompareStr_Own", "CompareStr_Own2"}}}}));

  const json& m = j["machine"];
  // A missing figure is written as null, not left out, so presence is checked apart from the
  // value. Looking up a key with [] in a const json also requires that the key is there.
  for (const char* field : {"os", "cpu", "details", "cpu_string", "vendor", "family", "model", "stepping",
                            "brand", "mhz", "logical_cpus", "allowed_cpus", "kernel", "governor",
                            "load_average", "priority_raised"})
    EXPECT_TRUE(m.contains(field)) << field;
  EXPECT_EQ(m["model"], 167);
  EXPECT_TRUE(m["governor"].is_null());
  EXPECT_EQ(m["load_average"], json({{"start", 0.5}, {"end", nullptr}}));
  EXPECT_EQ(m["priority_raised"], true);

  ASSERT_EQ(j["entries"].size(), 2u);
  const json& good = j["entries"][0];
  EXPECT_EQ(good["name"], "CompareStr_A_a");
  EXPECT_EQ(good["digit"], "4");
  EXPECT_EQ(good["loaded"], false);
  // Rerun {0, 0, 1, 500} is written as [0, 2, 500]: sweep, sub-benchmark from 1, ticks. The
  // entry's number is dropped because the list already belongs to the entry, and the order given
  // is kept, not sorted by sub-benchmark.
  EXPECT_EQ(good["reruns"], json({{0, 2, 500}, {0, 1, 400}, {0, 3, 700}, {9, 1, 410}}));
  EXPECT_EQ(good["best"], json({80, 77, 94, 251}));
  EXPECT_EQ(good["median"], 251.25);
  EXPECT_EQ(good["interval"], json({249.5, 260.125}));
  EXPECT_EQ(good["figure"], 249.75);
  EXPECT_EQ(good["figure_interval"], json({249.0, 251.5}));
  EXPECT_EQ(good["rank"], 1);
  EXPECT_EQ(good["rank_low"], 1);
  EXPECT_EQ(good["rank_high"], 3);
  // rank_shared is a field of format 2, which the reader still takes; this format writes the range
  // from rank_low to rank_high instead.
  EXPECT_FALSE(good.contains("rank_shared"));
  EXPECT_EQ(good["spread_percent"], 1.5);
  EXPECT_EQ(good["scatter_percent"], 0.75);
  EXPECT_EQ(good["unstable"], false);
  const json& bad = j["entries"][1];
  EXPECT_EQ(bad["loaded"], true);
  for (const char* field : {"best", "median", "interval", "figure", "figure_interval", "rank", "rank_low", "rank_high",
                            "spread_percent", "scatter_percent"})
    EXPECT_TRUE(bad[field].is_null()) << field;
  EXPECT_EQ(bad["unstable"], true);
  // The documented order of the fields.
  const auto ordered = nlohmann::ordered_json::parse(line);
  // json keeps its keys sorted by name, so their order in the line can't be tested on it;
  // ordered_json keeps them as they stood.
  std::vector<std::string> keys;
  for (const auto& item : ordered.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "kind", "tool", "started", "finished", "wall_seconds", "rounds",
                                            "schedule", "sweeps", "seed", "warm_up_passes", "ranked_by", "bootstrap",
                                            "counter_frequency", "machine", "loaded", "entries"}));
  keys.clear();
  for (const auto& item : ordered["entries"][0].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "digit", "loaded", "reruns", "best", "median", "interval", "figure",
                                            "figure_interval", "rank", "rank_low", "rank_high", "spread_percent",
                                            "scatter_percent", "unstable"}));
}

TEST(RunRecord, ValidationEntriesSayWhichTestFailedAndWhy) {
  reports::RunRecord r;
  r.kind = reports::RunKind::Validation;
  // Members run name, digit, passed, failed test, error. A failed test of 0 stands for none: the
  // third entry has failed with an error but no number, and its failed_test is written as null.
  r.validationEntries = {{"CompareStrRTL", '4', true, 0, ""},
                         {"CompareStr_X_b", '8', false, 17, "Processor fault"},
                         {"CompareStr_Y_c", 'C', false, 0, "unknown error"}};
  r.validationEntries[2].loaded = true;
  const json j = json::parse(reports::runRecordLine(r));
  EXPECT_EQ(j["kind"], "validation");
  EXPECT_TRUE(j["wall_seconds"].is_null());
  EXPECT_TRUE(j["schedule"].is_null());
  EXPECT_EQ(j["sweeps"], 0);
  EXPECT_TRUE(j["seed"].is_null());
  EXPECT_TRUE(j["warm_up_passes"].is_null());
  EXPECT_TRUE(j["bootstrap"].is_null());
  EXPECT_EQ(j["loaded"], json::array());
  EXPECT_EQ(j["entries"][0], json({{"name", "CompareStrRTL"}, {"digit", "4"}, {"loaded", false}, {"passed", true}}));
  EXPECT_EQ(j["entries"][2]["loaded"], true);
  EXPECT_EQ(j["entries"][1]["failed_test"], 17);
  EXPECT_EQ(j["entries"][1]["error"], "Processor fault");
  EXPECT_TRUE(j["entries"][2]["failed_test"].is_null());
}

TEST(RunRecord, EightBitTextsAreWrittenAsLatin1AndComeBackByteForByte) {
  std::string every;
  // Zero is left out. 1 to 255 take in the control characters, the quote and the backslash, which
  // JSON has to escape, and the upper half, where one byte becomes two in UTF-8.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  const std::string utf8 = reports::latin1ToUtf8(every);
  EXPECT_EQ(reports::latin1ToUtf8("Sk\xE6r"), "Sk\xC3\xA6r");
  // Valid UTF-8 (the parser refuses anything else), one character per byte.
  const std::u32string decoded = [&] {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80) {
        out += c;
        ++i;
      } else {
        // Two bytes are enough for values up to 255: C3 A6 gives (3 << 6) | 0x26 = 0xE6. The step
        // of two counts on latin1ToUtf8 writing bytes from 0x80 up as pairs.
        out += static_cast<char32_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        i += 2;
      }
    }
    return out;
  }();
  // Fatal, since the loop below indexes decoded by the length of every.
  ASSERT_EQ(decoded.size(), every.size());
  for (std::size_t i = 0; i < every.size(); ++i)
    EXPECT_EQ(decoded[i], static_cast<unsigned char>(every[i]));

  reports::RunRecord r = benchmarkRecord();
  r.machine.details = every;
  const json j = json::parse(reports::runRecordLine(r));
  EXPECT_EQ(j["machine"]["details"].get<std::string>(), utf8);
  EXPECT_EQ(j["machine"]["cpu"], "Sk\xC3\xA6r CPU");
}

// Writes one record and reads it again, adding the line break that runRecordLine leaves out. Fatal
// ASSERT macros need a function that returns void, so a wrong count is reported with ADD_FAILURE
// and an empty record is returned before records[0] is touched.
reports::RunRecord readBack(const reports::RunRecord& written) {
  const reports::RunRecordContents contents = reports::readRunRecords(reports::runRecordLine(written) + "\n");
  EXPECT_TRUE(contents.warnings.empty()) << contents.warnings.front().message;
  if (contents.records.size() != 1) {
    ADD_FAILURE() << contents.records.size() << " records";
    return {};
  }
  EXPECT_EQ(contents.records[0].format, "tiltyard-run/3");
  return contents.records[0].record;
}

TEST(RunRecordReader, GivesBackEveryFieldThatWasWritten) {
  reports::RunRecord benchmark = benchmarkRecord();
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  benchmark.machine.details = every;
  benchmark.machine.governor = "sch\xF6n";
  benchmark.machine.brand = "";
  // Extremes of each figure's range.
  benchmark.counterFrequency = 10000000000000LL;
  // The two extreme tick counts survive only if they are written and read as integers: a double
  // holds whole numbers exactly up to 2^53 and would round INT64_MAX.
  benchmark.benchmarkEntries[0].reruns.push_back({UINT32_MAX, 0, 1, INT64_MAX});
  benchmark.benchmarkEntries[0].reruns.push_back({0, 0, 2, INT64_MIN});
  // The total wraps in 32 bits: 4294967295 + 0 + 7 is 4294967302, and less 4294967296 that is 6.
  benchmark.benchmarkEntries[0].best = std::array<std::uint32_t, 4>{UINT32_MAX, 0, 7, 6};
  benchmark.benchmarkEntries[0].median = 1e-300;
  benchmark.benchmarkEntries[1].rank = -1;
  benchmark.machine.mhz = 1995.3125000001;
  EXPECT_EQ(readBack(benchmark), benchmark);
  // Sets two members beyond the method's name. The record with the method sweeps is written with
  // four bootstrap fields, as the writer's test shows, so it takes this second round trip to cover
  // the other two.
  benchmark.bootstrap = reports::BootstrapFacts{2000, 5, 0.9, "m-out-of-n", 0.5, 0.5};
  EXPECT_EQ(readBack(benchmark), benchmark);

  reports::RunRecord validation;
  validation.kind = reports::RunKind::Validation;
  validation.started = 0;
  validation.finished = 2145916799;  // 2037-12-31T23:59:59Z
  validation.machine.loadAverageEnd = 2.25;
  validation.validationEntries = {{"CompareStrRTL", '4', true, 0, ""},
                                  {"CompareStr_X_b", '8', false, 17, "Processor fault"},
                                  {"CompareStr_Y_c", 'C', false, 0, "unknown error", true}};
  EXPECT_EQ(readBack(validation), validation);
}

TEST(RunRecordReader, KeepsTheFieldsAsTheyStandAndToleratesTheRest) {
  const std::string text =
      R"({"format":"tiltyard-run/1","kind":"benchmark","started":"2026-12-20T05:31:00Z","wall_seconds":121.5,)"
      R"("rounds":2,"machine":{"cpu":"Sk\u00e6r","logical_cpus":15,"governor":null,"load_average":{"start":0.1,"end":null},)"
      R"("later":[1]},"entries":[{"name":"CompareStrRTL","digit":"4","rounds":[{"scores":[100,110,120],"ticks":[[1,2,3,4,5],[1]]},)"
      R"({"scores":[101,-109,121]}],"best":[100,110,120,330],"spread_percent":0.3,"unstable":false,"extra":1},)"
      R"({"name":"CompareStr_ZAR_Pas_11_a","best":null,"unstable":true},{"digit":7},"junk"]})"
      "\n"
      "not json\n"
      R"({"format":"something-else/2"})"
      "\r\n"
      R"({"kind":"validation","started":"yesterday","entries":[{"name":"CompareStrRTL","passed":false,"failed_test":"5"}]})"
      "\n"
      R"({"format":"tiltyard-run/9"})"
      "\n"
      R"({"kind":"sweep"})"
      "\n";
  const auto contents = reports::readRunRecords(text);
  ASSERT_EQ(contents.records.size(), 2u);
  const auto& first = contents.records[0];
  EXPECT_EQ(first.line, 1);
  const reports::RunRecord& record = first.record;
  EXPECT_EQ(record.kind, reports::RunKind::Benchmark);
  EXPECT_EQ(reports::isoUtc(record.started), "2026-12-20T05:31:00Z");
  EXPECT_EQ(record.wallSeconds, 121.5);
  EXPECT_EQ(record.rounds, 2);
  EXPECT_EQ(record.machine.cpu, "Sk\xE6r");
  EXPECT_EQ(record.machine.logicalCpus, 15);
  EXPECT_FALSE(record.machine.governor);
  EXPECT_EQ(record.machine.loadAverageStart, 0.1);
  // The text junk isn't an object and is dropped. The entry with nothing but a digit is kept with
  // defaults, its digit '0' because 7 is a number there and not a text.
  ASSERT_EQ(record.benchmarkEntries.size(), 3u);
  const reports::BenchmarkEntry& rtl = record.benchmarkEntries[0];
  // The short list of reruns is no sub-benchmark's, nor a negative score a
  // score: one scored round leaves nothing to spread.
  EXPECT_EQ(rtl.reruns, (std::vector<figures::Rerun>{{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 3}, {3, 0, 0, 4}, {4, 0, 0, 5}}));
  // The 0.3 in the line isn't taken over; the spread is worked out again from the scored rounds.
  // The best scores are taken as they stand.
  EXPECT_EQ(rtl.spreadPercent, 0.0);
  EXPECT_EQ(rtl.best, (std::array<std::uint32_t, 4>{100, 110, 120, 330}));
  EXPECT_FALSE(record.benchmarkEntries[1].best);
  EXPECT_TRUE(record.benchmarkEntries[1].unstable);
  EXPECT_EQ(record.benchmarkEntries[2].digit, '0');
  // The object as it stands: types and fields this version does not read.
  EXPECT_EQ(first.fields["machine"]["logical_cpus"], 15);
  EXPECT_TRUE(first.fields["machine"]["governor"].is_null());
  EXPECT_EQ(first.fields["machine"]["later"], nlohmann::ordered_json::array({1}));
  EXPECT_EQ(first.fields["entries"][0]["extra"], 1);

  const auto& second = contents.records[1];
  // Counts lines of the text, not records kept, so the second record says 4.
  EXPECT_EQ(second.line, 4);
  EXPECT_EQ(second.format, "");
  EXPECT_EQ(second.record.kind, reports::RunKind::Validation);
  // The word yesterday isn't in the written shape of a time, so started stays 0, and the record is
  // still kept without a warning. In the same way the text "5" leaves the failed test at 0.
  EXPECT_EQ(second.record.started, 0);
  ASSERT_EQ(second.record.validationEntries.size(), 1u);
  EXPECT_FALSE(second.record.validationEntries[0].passed);
  EXPECT_EQ(second.record.validationEntries[0].failedTest, 0);

  std::vector<int> lines;
  for (const auto& warning : contents.warnings) lines.push_back(warning.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 5, 6}));
  EXPECT_NE(contents.warnings[2].message.find("\"tiltyard-run/9\""), std::string::npos) << contents.warnings[2].message;
}

TEST(RunRecordReader, ReadsTheFirstFormatIntoSweepsAndTodaysSpread) {
  const std::string text =
      R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":2,"entries":[{"name":"A","digit":"4","rounds":[)"
      R"({"scores":[100,100,100],"ticks":[[1,2,3,4,5],[6,7,8,9,10],[11,12,13,14,15]]},)"
      R"({"scores":[120,120,120],"ticks":[[21,22,23,24,25],[26,27,28,29,30],[31,32,33,34,35]]}],)"
      R"("best":[100,100,100,300],"spread_percent":20.0,"unstable":true}]})"
      "\n"
      R"({"format":"tiltyard-run/1","kind":"benchmark","rounds":1,"entries":[{"name":"B","digit":"8","rounds":[)"
      R"({"scores":null,"ticks":[[1,2,3,4,5]]}],"best":null,"spread_percent":3.5,"unstable":true}]})"
      "\n"
      R"({"format":"tiltyard-run/1","kind":"validation","entries":[{"name":"A","digit":"4","passed":true}]})"
      "\n";
  const auto contents = reports::readRunRecords(text);
  ASSERT_EQ(contents.records.size(), 3u);
  const reports::RunRecord& two = contents.records[0].record;
  // Format 1 groups its ticks by round, five to a sub-benchmark. The reader numbers them through
  // as sweeps, round times five plus the place in the list, so two rounds make 10.
  EXPECT_EQ(two.schedule, reports::Schedule::Rounds);
  EXPECT_EQ(two.sweeps, 10);
  EXPECT_FALSE(two.seed);
  EXPECT_FALSE(two.bootstrap);
  const reports::BenchmarkEntry& a = two.benchmarkEntries.at(0);
  // 2 rounds of 3 sub-benchmarks with 5 ticks each. Tick 21 opens the second round and so belongs
  // to sweep 1 * 5 + 0 = 5, and 35 closes it in sweep 9.
  ASSERT_EQ(a.reruns.size(), 30u);
  // In the order they ran: round by round, sub-benchmark by sub-benchmark.
  EXPECT_EQ(a.reruns[0], (figures::Rerun{0, 0, 0, 1}));
  EXPECT_EQ(a.reruns[5], (figures::Rerun{0, 0, 1, 6}));
  EXPECT_EQ(a.reruns[14], (figures::Rerun{4, 0, 2, 15}));
  EXPECT_EQ(a.reruns[15], (figures::Rerun{5, 0, 0, 21}));
  EXPECT_EQ(a.reruns[29], (figures::Rerun{9, 0, 2, 35}));
  // 300 against 360: 60 of their mean 330, where the first format said 20.
  ASSERT_TRUE(a.spreadPercent);
  EXPECT_NEAR(*a.spreadPercent, 100.0 * 60 / 330, 1e-12);
  EXPECT_FALSE(a.scatterPercent);
  EXPECT_FALSE(a.median);
  EXPECT_FALSE(a.rank);

  // This record has a single round and so nothing to compare between rounds: the line's
  // spread_percent of 3.5 is read as the scatter, and the spread stays unset. The ticks are kept
  // although the scores are null.
  const reports::BenchmarkEntry& b = contents.records[1].record.benchmarkEntries.at(0);
  EXPECT_EQ(contents.records[1].record.sweeps, 5);
  EXPECT_EQ(b.scatterPercent, 3.5);
  EXPECT_FALSE(b.spreadPercent);
  EXPECT_EQ(b.reruns.size(), 5u);

  const reports::RunRecord& validation = contents.records[2].record;
  EXPECT_FALSE(validation.schedule);
  EXPECT_EQ(validation.sweeps, 0);
}

TEST(RunRecordReader, ASecondFormatRecordKeepsItsSharedRankAndHasNoFigure) {
  const auto contents = reports::readRunRecords(
      R"({"format":"tiltyard-run/2","kind":"benchmark","sweeps":15,"bootstrap":{"resamples":10,"seed":3,"level":0.95},)"
      R"("entries":[{"name":"A","median":5.5,"rank":2,"rank_shared":true}]})"
      "\n");
  ASSERT_EQ(contents.records.size(), 1u);
  const reports::RunRecord& record = contents.records[0].record;
  // The line has no ranked_by, figure or rank_low, and these stay unset; none is worked out from
  // the median or the shared rank. A bootstrap without a method gets sweeps.
  EXPECT_FALSE(record.rankedBy);
  EXPECT_EQ(record.bootstrap->method, "sweeps");
  const reports::BenchmarkEntry& a = record.benchmarkEntries.at(0);
  EXPECT_EQ(a.rank, 2);
  EXPECT_TRUE(a.rankShared);
  EXPECT_FALSE(a.figure);
  EXPECT_FALSE(a.rankLow);
}

TEST(RunRecordReader, SecondFormatFieldsOfTheWrongShapeKeepTheirDefaults) {
  const std::string text =
      R"({"format":"tiltyard-run/3","kind":"benchmark","schedule":"shuffled","sweeps":"10","seed":4294967296,)"
      R"("warm_up_passes":"5000",)"
      R"("bootstrap":{"resamples":-1,"seed":3,"level":"high"},"loaded":[{"file":"/x.so","sha256":7,)"
      R"("algorithms":["A",1]},"junk"],"entries":[{"name":"A","reruns":[[0,1,5],[0,0,5],[0,4,5],[-1,2,5],)"
      R"([4294967296,2,5],[1,2],[1,2,3,4],[2,3,-7]],"interval":[1,2,3],"rank":"2","median":"3"},)"
      R"({"name":"B","interval":[1.5,null],"rank":2.5}]})"
      "\n";
  const auto contents = reports::readRunRecords(text);
  ASSERT_EQ(contents.records.size(), 1u);
  const reports::RunRecord& record = contents.records[0].record;
  EXPECT_FALSE(record.schedule);
  EXPECT_EQ(record.sweeps, 0);
  EXPECT_FALSE(record.seed);
  EXPECT_FALSE(record.warmUpPasses);
  ASSERT_TRUE(record.bootstrap);
  // Members fall back one by one: -1 and the text high become 0, while the sound seed 3 is kept.
  EXPECT_EQ(*record.bootstrap, (reports::BootstrapFacts{0, 3, 0}));
  // The item junk is dropped. In the one that stays, a number is no sha256, the kit version is
  // absent and reads as 0, and the algorithms lose their number but keep A.
  ASSERT_EQ(record.loaded.size(), 1u);
  EXPECT_EQ(record.loaded[0], (reports::LoadedFile{"/x.so", "", 0, {"A"}}));
  ASSERT_EQ(record.benchmarkEntries.size(), 2u);
  const reports::BenchmarkEntry& a = record.benchmarkEntries[0];
  // Of eight reruns two are kept. Sub-benchmarks 0 and 4 lie outside 1 to 3, sweeps -1 and
  // 4294967296 outside 32 bits, and two lists have the wrong length. A negative tick count, -7, is
  // accepted.
  EXPECT_EQ(a.reruns, (std::vector<figures::Rerun>{{0, 0, 0, 5}, {2, 0, 2, -7}}));
  EXPECT_FALSE(a.interval);
  EXPECT_FALSE(a.rank);
  EXPECT_FALSE(a.median);
  // An interval needs two numbers, so one with a null end is dropped whole, and a rank of 2.5
  // isn't rounded.
  EXPECT_FALSE(record.benchmarkEntries[1].interval);
  EXPECT_FALSE(record.benchmarkEntries[1].rank);
}

TEST(RunRecordReader, TimesOnlyInTheWrittenShape) {
  for (const std::time_t time : {std::time_t{0}, std::time_t{951782400} /* 2000-02-29 */, std::time_t{1797762417}})
    EXPECT_EQ(reports::parseIsoUtc(reports::isoUtc(time)), time);
  // 30 February has to be refused, not carried over into 2 March. The year +026 has the right
  // length but a sign in it, which a plain number conversion would let through.
  for (const char* bad : {"2026-02-30T00:00:00Z", "2026-12-20T24:00:00Z", "2026-12-20 10:26:57Z", "2026-12-20T10:26:57",
                          "+026-12-20T10:26:57Z", ""})
    EXPECT_FALSE(reports::parseIsoUtc(bad)) << bad;
}

}  // namespace
