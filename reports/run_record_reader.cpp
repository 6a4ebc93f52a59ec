// Reading run records back, tolerant of missing, unknown or mistyped fields.
#include "reports/run_record_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <type_traits>

#include "figures/spread.h"

namespace reports {

namespace {

using json = nlohmann::ordered_json;  // keeps the fields in file order

// The pointer leads into the object itself, so it is good only while that object lives unchanged.
// A null JSON value is still found; only an absent key gives nullptr, which is why callers test
// the type as well.
const json* find(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Each reader leaves its target as it is when the field is missing or of
// another type.
void readText(const json& object, const char* key, std::string& target) {
  // The type test must come first: get_ref throws when the value is not a string.
  if (const json* value = find(object, key); value && value->is_string())
    target = utf8ToLatin1(value->get_ref<const std::string&>());
}

// True only when the value fits Integer exactly; otherwise the target is untouched, which
// readInteger and the optional fields rely on. A number written 3.0 is a floating one to the JSON
// library and is refused, as are booleans.
template <class Integer>
bool integerOf(const json& value, Integer& target) {
  static_assert(std::is_integral_v<Integer>);
  if (!value.is_number_integer()) return false;
  // The parser stores integers without a minus sign as unsigned, so values above the signed 64-bit
  // range must be compared here, before any signed conversion. For a 32-bit unsigned target
  // 4294967295 passes and 4294967296 is refused.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return false;
    target = static_cast<Integer>(number);
    return true;
  }
  const std::int64_t number = value.get<std::int64_t>();
  // The lower bound is compared as signed, so -1 for an unsigned target falls below 0 and is
  // refused instead of wrapping. The test for number > 0 keeps a negative value out of the
  // unsigned comparison, where it would look huge.
  if (number < static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) ||
      (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())))
    return false;
  target = static_cast<Integer>(number);
  return true;
}

template <class Integer>
void readInteger(const json& object, const char* key, Integer& target) {
  // The result can be dropped because integerOf writes only on success.
  if (const json* value = find(object, key)) integerOf(*value, target);
}

// Whole numbers count too: 3 is read as 3.0.
void readNumber(const json& object, const char* key, double& target) {
  if (const json* value = find(object, key); value && value->is_number()) target = value->get<double>();
}

// A number or null; anything else leaves the target empty too.
void readOptionalNumber(const json& object, const char* key, std::optional<double>& target) {
  if (const json* value = find(object, key); value && value->is_number()) target = value->get<double>();
}

// Only JSON true and false count; 0, 1 or "true" leave the flag as it was.
void readFlag(const json& object, const char* key, bool& target) {
  if (const json* value = find(object, key); value && value->is_boolean()) target = value->get<bool>();
}

// Two things can leave the target alone: a value that is no string, and a string parseIsoUtc gives
// no time for.
void readTime(const json& object, const char* key, std::time_t& target) {
  if (const json* value = find(object, key); value && value->is_string())
    if (const auto time = parseIsoUtc(value->get_ref<const std::string&>())) target = *time;
}

// The length is tested after the conversion to 8-bit text, so one character means one byte. A
// missing field leaves the text empty, and the digit stays as it was.
void readDigit(const json& object, char& digit) {
  std::string text;
  readText(object, "digit", text);
  if (text.size() == 1) digit = text[0];
}

// An array of exactly N integers, each within the element's range.
template <class Integer, std::size_t N>
std::optional<std::array<Integer, N>> integersOf(const json& value) {
  if (!value.is_array() || value.size() != N) return std::nullopt;
  std::array<Integer, N> numbers{};
  // One bad element rejects the whole array, so the elements already converted never reach the
  // caller as a partial result.
  for (std::size_t i = 0; i < N; ++i)
    if (!integerOf(value[i], numbers[i])) return std::nullopt;
  return numbers;
}

// Unlike the other readers, this one clears the target when the field is there but malformed: an
// array of two where three are wanted gives an empty optional. Only a missing field keeps the old
// value.
template <class Integer, std::size_t N>
void readIntegers(const json& object, const char* key, std::optional<std::array<Integer, N>>& target) {
  if (const json* value = find(object, key)) target = integersOf<Integer, N>(*value);
}

MachineFacts machineOf(const json& object) {
  MachineFacts m;
  readText(object, "os", m.os);
  readText(object, "cpu", m.cpu);
  readText(object, "details", m.details);
  readText(object, "cpu_string", m.cpuString);
  readText(object, "vendor", m.vendor);
  readInteger(object, "family", m.family);
  readInteger(object, "model", m.model);
  readInteger(object, "stepping", m.stepping);
  readText(object, "brand", m.brand);
  readNumber(object, "mhz", m.mhz);
  readInteger(object, "logical_cpus", m.logicalCpus);
  readInteger(object, "allowed_cpus", m.allowedCpus);
  readText(object, "kernel", m.kernel);
  // The assignment happens only for a string, so a governor given as null leaves the field as
  // MachineFacts initialises it.
  if (const json* governor = find(object, "governor"); governor && governor->is_string())
    m.governor = utf8ToLatin1(governor->get_ref<const std::string&>());
  // The two ends are read independently; a record with only "start" still gives that one.
  if (const json* load = find(object, "load_average"); load && load->is_object()) {
    readOptionalNumber(*load, "start", m.loadAverageStart);
    readOptionalNumber(*load, "end", m.loadAverageEnd);
  }
  readFlag(object, "priority_raised", m.priorityRaised);
  return m;
}

// The scores of one round of the first format, when it was scored.
std::optional<std::array<std::uint32_t, 3>> roundScoresOf(const json& round) {
  std::optional<std::array<std::uint32_t, 3>> scores;
  readIntegers(round, "scores", scores);
  return scores;
}

// The first format kept the five reruns of each sub-benchmark round by
// round; they become sweeps 5r to 5r + 4 in the order they ran. Its spread
// over rounds measured against the fastest round, another figure than the
// record's spread; so it is measured again from the round totals, the
// figure a reader of either format then compares. Its spread of one round
// is the rerun scatter.
BenchmarkEntry firstFormatBenchmarkEntryOf(const json& object, int rounds, std::uint32_t index) {
  BenchmarkEntry entry;
  readText(object, "name", entry.name);
  readDigit(object, entry.digit);
  std::vector<std::uint32_t> totals;
  std::uint32_t round = 0;
  if (const json* list = find(object, "rounds"); list && list->is_array()) {
    for (const json& figures : *list) {
      if (!figures.is_object()) continue;
      // A round without three valid scores adds no total, but its ticks are still read and it
      // still takes a round number. Scores 10, 20 and 30 add the total 60.
      if (const auto scores = roundScoresOf(figures)) totals.push_back((*scores)[0] + (*scores)[1] + (*scores)[2]);
      if (const json* ticks = find(figures, "ticks"); ticks && ticks->is_array()) {
        std::uint32_t sub = 0;
        for (const json& reruns : *ticks) {
          const auto five = integersOf<std::int64_t, 5>(reruns);
          if (!five) continue;
          // The sweep number follows from the round and the rerun: round 1, rerun 2 gives sweep 5
          // * 1 + 2 = 7. The index ties each rerun to its entry in the record.
          for (std::uint32_t k = 0; k < five->size(); ++k) entry.reruns.push_back({5 * round + k, index, sub, (*five)[k]});
          ++sub;
        }
      }
      ++round;
    }
  }
  readIntegers(object, "best", entry.best);
  std::optional<double> spread;
  readOptionalNumber(object, "spread_percent", spread);
  // With one round there is nothing to compare between rounds, so the stored figure moves to the
  // scatter field. With more rounds the stored figure is dropped and the spread comes from the
  // totals alone; without totals it stays unset.
  if (rounds <= 1) {
    entry.scatterPercent = spread;
  } else if (!totals.empty()) {
    // minmax_element returns iterators, so the list must not be empty when they are dereferenced;
    // the branch above this line sees to that.
    const auto [smallest, largest] = std::minmax_element(totals.begin(), totals.end());
    if (*largest > 0) entry.spreadPercent = figures::spreadPercent(*smallest, *largest);
  }
  readFlag(object, "unstable", entry.unstable);
  return entry;
}

// The entry reader for the second and third formats. Here each rerun carries its own sweep number,
// and spread and scatter are separate fields taken as written, so nothing is measured again.
BenchmarkEntry benchmarkEntryOf(const json& object, std::uint32_t index) {
  BenchmarkEntry entry;
  readText(object, "name", entry.name);
  readDigit(object, entry.digit);
  readFlag(object, "loaded", entry.loaded);
  if (const json* reruns = find(object, "reruns"); reruns && reruns->is_array()) {
    for (const json& triple : *reruns) {
      const auto figures = integersOf<std::int64_t, 3>(triple);
      // The ranges are checked while the figures are still 64-bit, before the casts could wrap
      // them. The file counts sub-benchmarks from 1 and the record from 0: [12, 3, 4500] becomes
      // sweep 12, sub-benchmark 2, figure 4500. A bad triple is dropped alone; the others stay.
      if (!figures || (*figures)[0] < 0 || (*figures)[0] > std::numeric_limits<std::uint32_t>::max() ||
          (*figures)[1] < 1 || (*figures)[1] > 3)
        continue;
      entry.reruns.push_back({static_cast<std::uint32_t>((*figures)[0]), index,
                              static_cast<std::uint32_t>((*figures)[1] - 1), (*figures)[2]});
    }
  }
  readIntegers(object, "best", entry.best);
  readOptionalNumber(object, "median", entry.median);
  // The size is tested before the elements are indexed, since indexing a const JSON array past its
  // end is undefined. Both ends must be numbers, or the interval stays unset; half an interval is
  // not kept.
  if (const json* interval = find(object, "interval");
      interval && interval->is_array() && interval->size() == 2 && (*interval)[0].is_number() && (*interval)[1].is_number())
    entry.interval = std::array<double, 2>{(*interval)[0].get<double>(), (*interval)[1].get<double>()};
  readOptionalNumber(object, "figure", entry.figure);
  if (const json* interval = find(object, "figure_interval");
      interval && interval->is_array() && interval->size() == 2 && (*interval)[0].is_number() && (*interval)[1].is_number())
    entry.figureInterval = std::array<double, 2>{(*interval)[0].get<double>(), (*interval)[1].get<double>()};
  // The list pairs each field name with the address of the member it fills, so the three members
  // must share one type. Going through a local int means a null, a 2.5 or a number too large for
  // int writes nothing to the member.
  for (const auto& [name, field] : {std::pair{"rank", &entry.rank}, std::pair{"rank_low", &entry.rankLow},
                                    std::pair{"rank_high", &entry.rankHigh}})
    if (const json* rank = find(object, name)) {
      int number = 0;
      if (integerOf(*rank, number)) *field = number;
    }
  readFlag(object, "rank_shared", entry.rankShared);
  readOptionalNumber(object, "spread_percent", entry.spreadPercent);
  readOptionalNumber(object, "scatter_percent", entry.scatterPercent);
  readFlag(object, "unstable", entry.unstable);
  return entry;
}

ValidationEntry validationEntryOf(const json& object) {
  ValidationEntry entry;
  readText(object, "name", entry.name);
  readDigit(object, entry.digit);
  readFlag(object, "passed", entry.passed);
  readInteger(object, "failed_test", entry.failedTest);
  readText(object, "error", entry.error);
  readFlag(object, "loaded", entry.loaded);
  return entry;
}

// The fields both formats share; false for a kind it does not know.
bool readCommonFields(const json& object, RunRecord& record) {
  // A missing kind keeps the record's default. A kind that is present is treated more strictly
  // than other fields: the comparison with a text is false for any other JSON type, so a kind of 5
  // or null is refused like an unknown name.
  if (const json* kind = find(object, "kind"); kind && *kind != "benchmark") {
    if (*kind != "validation") return false;
    record.kind = RunKind::Validation;
  }
  if (const json* tool = find(object, "tool"); tool && tool->is_object()) {
    readText(*tool, "name", record.tool.name);
    readText(*tool, "version", record.tool.version);
    readText(*tool, "build", record.tool.build);
    readText(*tool, "compiler", record.tool.compiler);
    readText(*tool, "settings", record.tool.settings);
  }
  readTime(object, "started", record.started);
  readTime(object, "finished", record.finished);
  readOptionalNumber(object, "wall_seconds", record.wallSeconds);
  readInteger(object, "rounds", record.rounds);
  readInteger(object, "counter_frequency", record.counterFrequency);
  if (const json* machine = find(object, "machine"); machine && machine->is_object())
    record.machine = machineOf(*machine);
  return true;
}

// Needs record.kind to be set already, since it decides which list the entries go to and how they
// are read. The benchmark reader is a parameter because the formats differ there; validation
// entries are read alike in all of them.
template <class ReadBenchmarkEntry>
void readEntries(const json& object, RunRecord& record, ReadBenchmarkEntry readBenchmarkEntry) {
  const json* entries = find(object, "entries");
  if (!entries || !entries->is_array()) return;
  for (const json& entry : *entries) {
    if (!entry.is_object()) continue;
    // The index is the place the entry will have in benchmarkEntries, not its place in the file's
    // array. If a non-object comes first and is skipped, the next entry still gets index 0, so the
    // index held in its reruns matches the list.
    if (record.kind == RunKind::Benchmark)
      record.benchmarkEntries.push_back(
          readBenchmarkEntry(entry, static_cast<std::uint32_t>(record.benchmarkEntries.size())));
    else
      record.validationEntries.push_back(validationEntryOf(entry));
  }
}

// "tiltyard-run/1": the schedule it knew was the rounds one.
bool readFirstFormat(const json& object, RunRecord& record) {
  if (!readCommonFields(object, record)) return false;
  // The common fields must have been read by now, as the sweep count is derived from rounds: 3
  // rounds of five reruns give 15 sweeps.
  if (record.kind == RunKind::Benchmark) {
    record.schedule = Schedule::Rounds;
    record.sweeps = 5 * record.rounds;
  }
  readEntries(object, record, [&](const json& entry, std::uint32_t index) {
    return firstFormatBenchmarkEntryOf(entry, record.rounds, index);
  });
  return true;
}

bool readSecondFormat(const json& object, RunRecord& record) {
  if (!readCommonFields(object, record)) return false;
  // A schedule of another name or type matches neither comparison and leaves the record's default.
  if (const json* schedule = find(object, "schedule")) {
    if (*schedule == "rounds") record.schedule = Schedule::Rounds;
    if (*schedule == "interleaved") record.schedule = Schedule::Interleaved;
  }
  readInteger(object, "sweeps", record.sweeps);
  if (const json* rankedBy = find(object, "ranked_by"); rankedBy && rankedBy->is_string())
    record.rankedBy = utf8ToLatin1(rankedBy->get_ref<const std::string&>());
  if (const json* seed = find(object, "seed")) {
    std::uint32_t number = 0;
    if (integerOf(*seed, number)) record.seed = number;
  }
  // From the third format on; null under "rounds".
  if (const json* warmUp = find(object, "warm_up_passes")) {
    std::uint32_t number = 0;
    if (integerOf(*warmUp, number)) record.warmUpPasses = number;
  }
  // An object sets the bootstrap facts even when it is empty, with defaults for whatever it lacks;
  // null or another type leaves record.bootstrap as it was.
  if (const json* bootstrap = find(object, "bootstrap"); bootstrap && bootstrap->is_object()) {
    BootstrapFacts facts;
    readInteger(*bootstrap, "resamples", facts.resamples);
    readInteger(*bootstrap, "seed", facts.seed);
    readNumber(*bootstrap, "level", facts.level);
    readText(*bootstrap, "method", facts.method);
    readOptionalNumber(*bootstrap, "fraction", facts.fraction);
    readOptionalNumber(*bootstrap, "exponent", facts.exponent);
    record.bootstrap = facts;
  }
  // Each object in the list gives one LoadedFile, even with fields missing. Algorithm names that
  // are not strings are left out without dropping the file.
  if (const json* loaded = find(object, "loaded"); loaded && loaded->is_array()) {
    for (const json& file : *loaded) {
      if (!file.is_object()) continue;
      LoadedFile facts;
      readText(file, "file", facts.file);
      readText(file, "sha256", facts.sha256);
      readInteger(file, "kit_version", facts.kitVersion);
      if (const json* algorithms = find(file, "algorithms"); algorithms && algorithms->is_array())
        for (const json& name : *algorithms)
          if (name.is_string()) facts.algorithms.push_back(utf8ToLatin1(name.get_ref<const std::string&>()));
      record.loaded.push_back(std::move(facts));
    }
  }
  readEntries(object, record, benchmarkEntryOf);
  return true;
}

// The formats this version reads. A later format that keeps a field keeps
// its reader's code for it; one that changes a field's meaning gets its own.
struct KnownFormat {
  std::string_view name;
  // False means the record's kind is unknown, and readRunRecords then skips the line; missing or
  // mistyped ordinary fields do not make a reader fail.
  bool (*read)(const json& object, RunRecord& record);
};
// The third format adds fields to the second and drops rank_shared; one
// reader serves both, and each reads what its record holds.
constexpr KnownFormat kKnownFormats[] = {{kFirstRunRecordFormat, readFirstFormat},
                                         {kSecondRunRecordFormat, readSecondFormat},
                                         {kRunRecordFormat, readSecondFormat}};

// Only chooses the wording of the warning for an unread format; it does not make a format
// readable.
constexpr std::string_view kFormatFamily = "tiltyard-run/";

}  // namespace

// Handles one line at a time, so a bad line costs only itself and a warning, and the records keep
// file order.
RunRecordContents readRunRecords(std::string_view contents) {
  RunRecordContents result;
  std::size_t at = 0;
  int lineNumber = 0;
  while (at < contents.size()) {
    std::size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(at, end - at);
    ++lineNumber;
    // For a last line without a newline this goes one past the end, which ends the loop.
    at = end + 1;
    // Removes the carriage return of CRLF files. Lines left empty are skipped without a warning
    // but were counted above, so the numbers match what an editor shows.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    ReadRecord read;
    read.line = lineNumber;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    read.fields = json::parse(line, nullptr, false);
    if (read.fields.is_discarded() || !read.fields.is_object()) {
      result.warnings.push_back({lineNumber, "not a JSON object; skipped"});
      continue;
    }
    if (const json* format = find(read.fields, "format"); format && format->is_string())
      read.format = format->get<std::string>();
    // An absent, mistyped or empty "format" leaves the name empty and selects the first table
    // entry, so the oldest format must stay first in kKnownFormats.
    const KnownFormat* known = read.format.empty() ? &kKnownFormats[0] : nullptr;
    for (const KnownFormat& format : kKnownFormats)
      if (read.format == format.name) known = &format;
    if (!known) {
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      const bool ours = read.format.rfind(kFormatFamily, 0) == 0;
      result.warnings.push_back({lineNumber, std::string(ours ? "record of a format this version cannot read"
                                                              : "record of another format") +
                                                 " (\"" + read.format + "\"); skipped"});
      continue;
    }
    if (!known->read(read.fields, read.record)) {
      result.warnings.push_back({lineNumber, "record of an unknown kind; skipped"});
      continue;
    }
    result.records.push_back(std::move(read));
  }
  return result;
}

RunRecordContents readRunRecordFile(const std::string& path, std::size_t sizeLimit) {
  // Binary mode keeps the bytes as they are, so the size measured by seeking agrees with the
  // number of bytes read.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    RunRecordContents failed;
    failed.warnings.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return failed;
  }
  file.seekg(0, std::ios::end);
  // tellg gives -1 on failure; raising it to 0 before the cast keeps it from becoming a huge
  // unsigned size.
  const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg()));
  file.seekg(0, std::ios::beg);
  const bool truncated = size > sizeLimit;
  std::string contents(std::min(size, sizeLimit), '\0');
  file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Keeps only the bytes really read; a short read would otherwise leave zero bytes at the end to
  // be parsed as a line.
  contents.resize(static_cast<std::size_t>(file.gcount()));
  // The limit may cut a line in two, so everything after the last newline goes; otherwise the torn
  // half would be reported as bad JSON. If no newline lies within the limit, nothing is kept.
  if (truncated) contents.resize(contents.rfind('\n') == std::string::npos ? 0 : contents.rfind('\n') + 1);
  RunRecordContents result = readRunRecords(contents);
  if (truncated) result.warnings.push_back({0, "file is larger than the limit; the rest is ignored"});
  return result;
}

}  // namespace reports
