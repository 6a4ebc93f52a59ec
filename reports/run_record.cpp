// Writing a run record as one line of JSON.
#include "reports/run_record.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace reports {
namespace {

using json = nlohmann::ordered_json;

// Turns the tool's 8-bit bytes into UTF-8, so byte 0xE9 goes out as the two bytes C3 A9. dump()
// throws on a string that is not valid UTF-8, so a field that may hold a byte above 0x7F has to
// pass through here.
json text(std::string_view bytes) { return latin1ToUtf8(bytes); }

// An absent value keeps its key and shows as null; a present array, such as an interval, becomes a
// JSON array.
template <class T>
json orNull(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// Braced pairs that start with a string become an object, and ordered_json keeps them in the order
// listed, so moving a line here moves the field in the record.
json machineJson(const MachineFacts& m) {
  return {
      {"os", text(m.os)},
      {"cpu", text(m.cpu)},
      {"details", text(m.details)},
      {"cpu_string", text(m.cpuString)},
      {"vendor", text(m.vendor)},
      {"family", m.family},
      {"model", m.model},
      {"stepping", m.stepping},
      {"brand", text(m.brand)},
      {"mhz", m.mhz},
      {"logical_cpus", m.logicalCpus},
      {"allowed_cpus", m.allowedCpus},
      {"kernel", text(m.kernel)},
      {"governor", m.governor ? text(*m.governor) : json(nullptr)},
      {"load_average", {{"start", orNull(m.loadAverageStart)}, {"end", orNull(m.loadAverageEnd)}}},
      {"priority_raised", m.priorityRaised},
  };
}

json benchmarkEntryJson(const BenchmarkEntry& e) {
  json reruns = json::array();
  // Each rerun is a bare array, not an object: sweep 4, sub-benchmark index 0, 1200 ticks gives
  // [4,1,1200].
  for (const figures::Rerun& rerun : e.reruns) reruns.push_back({rerun.sweep, rerun.subBenchmark + 1, rerun.ticks});
  return {
      {"name", text(e.name)},
      {"digit", text(std::string(1, e.digit))},
      {"loaded", e.loaded},
      {"reruns", reruns},
      {"best", orNull(e.best)},
      {"median", orNull(e.median)},
      {"interval", orNull(e.interval)},
      {"figure", orNull(e.figure)},
      {"figure_interval", orNull(e.figureInterval)},
      {"rank", orNull(e.rank)},
      {"rank_low", orNull(e.rankLow)},
      {"rank_high", orNull(e.rankHigh)},
      {"spread_percent", orNull(e.spreadPercent)},
      {"scatter_percent", orNull(e.scatterPercent)},
      {"unstable", e.unstable},
  };
}

json loadedJson(const LoadedFile& f) {
  json algorithms = json::array();
  for (const std::string& name : f.algorithms) algorithms.push_back(text(name));
  return {{"file", text(f.file)}, {"sha256", text(f.sha256)}, {"kit_version", f.kitVersion}, {"algorithms", algorithms}};
}

json validationEntryJson(const ValidationEntry& e) {
  json entry = {{"name", text(e.name)},
                {"digit", text(std::string(1, e.digit))},
                {"loaded", e.loaded},
                {"passed", e.passed}};
  // A passed entry lacks both keys altogether, instead of holding nulls; a failed one with
  // failedTest 0 has a null "failed_test" and its reason in "error".
  if (!e.passed) {
    entry["failed_test"] = e.failedTest == 0 ? json(nullptr) : json(e.failedTest);
    entry["error"] = text(e.error);
  }
  return entry;
}

}  // namespace

std::string_view scheduleName(Schedule schedule) {
  return schedule == Schedule::Interleaved ? "interleaved" : "rounds";
}

// Gives the 20-character form that parseIsoUtc accepts, as long as the year has four digits from
// 0000 to 9999.
std::string isoUtc(std::time_t time) {
  // The calendar of std::chrono, the same on every system.
  using namespace std::chrono;
  const sys_seconds at{seconds{time}};
  // floor, not truncation, keeps the time of day non-negative before 1970: -1 falls on day -1 at
  // 23:59:59.
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss clock{at - day};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buffer;
}

// Checks the shape first, then reads the numbers, then tests them against the calendar.
std::optional<std::time_t> parseIsoUtc(std::string_view text) {
  using namespace std::chrono;
  int fields[6];
  // The shape: digits at fixed places between fixed separators.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  // The equal length keeps each index below within the text.
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for a digit; any other character must match exactly, so a
    // lower-case "t" or "z" is refused.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const std::size_t starts[6] = {0, 5, 8, 11, 14, 17};
  for (int f = 0; f < 6; ++f) {
    const std::size_t length = f == 0 ? 4 : 2;
    fields[f] = 0;
    // The shape check has left only digits here: "26" goes 0, 2, 26.
    for (std::size_t i = starts[f]; i < starts[f] + length; ++i) fields[f] = fields[f] * 10 + (text[i] - '0');
  }
  const year_month_day date{year{fields[0]}, month{static_cast<unsigned>(fields[1])},
                            day{static_cast<unsigned>(fields[2])}};
  // This must come before the conversion to sys_days, which would carry 2026-02-30 over to 2
  // March. A leap second, :60, is refused too.
  if (!date.ok() || fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return std::nullopt;
  const sys_seconds at = sys_days{date} + hours{fields[3]} + minutes{fields[4]} + seconds{fields[5]};
  return static_cast<std::time_t>(at.time_since_epoch().count());
}

// The kind decides which entry list is written; the other is ignored, even if filled.
std::string runRecordLine(const RunRecord& record) {
  const bool benchmark = record.kind == RunKind::Benchmark;
  json entries = json::array();
  if (benchmark)
    for (const BenchmarkEntry& e : record.benchmarkEntries) entries.push_back(benchmarkEntryJson(e));
  else
    for (const ValidationEntry& e : record.validationEntries) entries.push_back(validationEntryJson(e));
  // The order of the fields in the line follows the documentation.
  json line = json::object();
  // Keys appear in the order they are first assigned.
  line["format"] = kRunRecordFormat;
  line["kind"] = benchmark ? "benchmark" : "validation";
  line["tool"] = {{"name", text(record.tool.name)},
                  {"version", text(record.tool.version)},
                  {"build", text(record.tool.build)},
                  {"compiler", text(record.tool.compiler)},
                  {"settings", text(record.tool.settings)}};
  line["started"] = isoUtc(record.started);
  line["finished"] = isoUtc(record.finished);
  line["wall_seconds"] = orNull(record.wallSeconds);
  line["rounds"] = record.rounds;
  line["schedule"] = record.schedule ? json(std::string(scheduleName(*record.schedule))) : json(nullptr);
  line["sweeps"] = record.sweeps;
  line["seed"] = orNull(record.seed);
  line["warm_up_passes"] = orNull(record.warmUpPasses);
  line["ranked_by"] = record.rankedBy ? json(*record.rankedBy) : json(nullptr);
  // Stays null when no intervals were computed; fraction and exponent are left out, not null, when
  // unset.
  json bootstrap = nullptr;
  if (record.bootstrap) {
    const BootstrapFacts& facts = *record.bootstrap;
    bootstrap = {{"resamples", facts.resamples}, {"seed", facts.seed}, {"level", facts.level}, {"method", facts.method}};
    if (facts.fraction) bootstrap["fraction"] = *facts.fraction;
    if (facts.exponent) bootstrap["exponent"] = *facts.exponent;
  }
  line["bootstrap"] = bootstrap;
  line["counter_frequency"] = record.counterFrequency;
  line["machine"] = machineJson(record.machine);
  json loaded = json::array();
  for (const LoadedFile& file : record.loaded) loaded.push_back(loadedJson(file));
  line["loaded"] = loaded;
  line["entries"] = entries;
  // Without an indent argument the output is compact, and line breaks inside strings are escaped,
  // so the record stays on one line. A NaN or infinite double comes out as null.
  return line.dump();
}

}  // namespace reports
