// Collecting report files into machines.
#include "results/collection.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <iterator>
#include <optional>

#include "figures/reruns.h"
#include "reports/report_file.h"
#include "reports/report_file_texts.h"
#include "reports/run_block_reader.h"
#include "reports/run_record_reader.h"

namespace results {

namespace fs = std::filesystem;

std::string formatWarning(const Warning& warning) {
  if (warning.line > 0) return warning.file + ":" + std::to_string(warning.line) + ": " + warning.message;
  return warning.file + ": " + warning.message;
}

namespace {

struct FoundFile {
  std::string path;
  bool explicitlyNamed = false;
};

// The files of a folder given that the search passed over by their names.
struct PassedOver {
  std::string folder;
  std::vector<std::string> files;
};

std::vector<FoundFile> findFiles(const std::vector<std::string>& paths, std::vector<Warning>& warnings,
                                 std::vector<PassedOver>& passedOver) {
  std::vector<FoundFile> found;
  for (const auto& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
      warnings.push_back({path, 0, "no such file or folder"});
      continue;
    }
    if (!fs::is_directory(status)) {
      found.push_back({path, true});
      continue;
    }
    std::vector<std::string> inFolder;
    PassedOver passed{path, {}};
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
      std::error_code kindError;
      if (!it->is_regular_file(kindError)) continue;
      const std::string name = it->path().filename().string();
      if (reports::looksLikeReportFileName(name))
        inFolder.push_back(it->path().string());
      else if (!(name.size() > 6 && name.compare(name.size() - 6, 6, ".jsonl") == 0))  // records go with their reports
        passed.files.push_back(it->path().string());
    }
    std::sort(passed.files.begin(), passed.files.end());
    passedOver.push_back(std::move(passed));
    if (error) warnings.push_back({path, 0, "folder could not be searched completely: " + error.message()});
    std::sort(inFolder.begin(), inFolder.end());
    for (auto& file : inFolder) found.push_back({std::move(file), false});
  }
  // The same file named twice (or found in two folders given) counts once.
  std::vector<FoundFile> unique;
  std::set<std::string> seen;
  for (auto& file : found) {
    std::error_code error;
    std::string key = fs::weakly_canonical(file.path, error).string();
    if (error) key = file.path;
    if (!seen.insert(std::move(key)).second) continue;
    unique.push_back(std::move(file));
  }
  return unique;
}

// Gives one spelling per folder, because the text becomes part of the key that pairs files:
// "a/x.txt" and "a/./x.txt" both give "a", and "x.txt" gives ".". The root "/" keeps its slash.
std::string folderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().lexically_normal().string();
  if (folder.empty()) return ".";
  return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// The processor name at the start of the CPU text: up to " (".
std::string processorName(const std::string& cpu) {
  // "X (8 cores)" gives "X"; a text without " (" is taken whole, and an empty one stays empty, in
  // which case collect names the machine by its CpuString alone.
  const std::size_t paren = cpu.find(" (");
  return paren == std::string::npos ? cpu : cpu.substr(0, paren);
}

// The 8-bit text as UTF-8; names are ASCII, and pass unchanged.
std::string asUtf8(std::string&& text) {
  // The first byte of 0x80 or above sends the whole text through the conversion; without one the
  // string is moved on and not copied.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return reports::latin1ToUtf8(text);
  return std::move(text);
}

// What readOne gathers about a report file before machineOf uses it. The version and cpuString
// come from the file name if it parses, otherwise from the last block and the file's stem. They
// are still 8-bit text here.
struct ReadFile {
  std::string path;
  reports::ReportFileName name;
  bool benchmark = false;
  std::string version, cpuString;
  reports::ReportFileContents contents;
};

// The sweeps of a record. A first-format record's reruns are read as the
// rounds schedule's sweeps (round r's rerun k is sweep 5r + k), as a
// "/2" record of that schedule holds them: its intervals pair reruns that
// did not run side by side, as any record of the rounds schedule does.
std::optional<SweepSample> sweepSampleOf(const reports::ReadRecord& read, const std::string& recordPath,
                                         std::vector<Warning>& warnings) {
  const reports::RunRecord& record = read.record;
  if (record.sweeps <= 0) return std::nullopt;
  // The tool writes at most 5 x 20; a damaged count must not size the tables.
  constexpr int kMostSweeps = 1000;
  if (record.sweeps > kMostSweeps) {
    warnings.push_back({recordPath, read.line, "holds " + std::to_string(record.sweeps) + " sweeps, more than a run has; its sweeps are not used"});
    return std::nullopt;
  }
  if (record.counterFrequency <= 0) {
    warnings.push_back({recordPath, read.line, "no counter frequency; its sweeps are not used"});
    return std::nullopt;
  }
  SweepSample sample;
  sample.sweeps = static_cast<std::uint32_t>(record.sweeps);
  if (record.bootstrap) sample.seed = record.bootstrap->seed;
  std::vector<figures::Rerun> reruns;
  for (const reports::BenchmarkEntry& entry : record.benchmarkEntries) {
    sample.entries.push_back(reports::latin1ToUtf8(entry.name));
    // A failed entry's reruns before its fault would compete with sound
    // ones; like its 9999 line, it takes no part.
    if (!entry.best) continue;
    reruns.insert(reruns.end(), entry.reruns.begin(), entry.reruns.end());
  }
  sample.totals = figures::sweepTotalsOf(reruns, sample.sweeps, sample.entries.size(), record.counterFrequency);
  sample.parts = figures::sweepPartsOf(reruns, sample.sweeps, sample.entries.size(), record.counterFrequency);
  return sample;
}

// Adds to a machine what the run record beside its report file knows. A report without a record is
// normal and gives no warning. It compares against machine.blockCount, so the blocks must have
// been added before.
void addRecords(Machine& machine, const std::string& reportPath, std::vector<Warning>& warnings) {
  const std::string recordPath = reports::recordFileName(reportPath);
  std::error_code error;
  if (!fs::is_regular_file(recordPath, error)) return;
  reports::RunRecordContents records = reports::readRunRecordFile(recordPath);
  for (auto& warning : records.warnings) warnings.push_back({recordPath, warning.line, std::move(warning.message)});
  // The pointers refer into records.records, which must not be changed while they are in use.
  std::vector<const reports::ReadRecord*> benchmarks;
  for (const auto& read : records.records)
    if (read.record.kind == reports::RunKind::Benchmark) benchmarks.push_back(&read);
  if (benchmarks.empty()) return;
  machine.recordFile = recordPath;
  // Having too many records is only warned about; the newest one is still used below.
  if (benchmarks.size() > machine.blockCount)
    warnings.push_back({recordPath, 0, "holds more benchmark runs than its report file has run blocks; the report file counts"});
  // Records are appended after their blocks; older blocks may predate them,
  // so the newest record belongs to the newest block.
  const reports::ReadRecord& newest = *benchmarks.back();
  // The facts are shown as the record holds them, each with its JSON type.
  const nlohmann::ordered_json& fields = newest.fields;
  // The JSON field is checked because the reader leaves a default in record.rounds when the field
  // is missing or of another type, and that default must not pass for a recorded number.
  if (const auto rounds = fields.find("rounds"); rounds != fields.end() && rounds->is_number_integer())
    machine.rounds = newest.record.rounds;
  // The facts go in as start time, machine facts, then wall time, and the ordered object keeps
  // that sequence. A field the record lacks gets no key.
  machine.recordFacts = nlohmann::ordered_json::object();
  if (const auto started = fields.find("started"); started != fields.end()) machine.recordFacts["started"] = *started;
  if (const auto facts = fields.find("machine"); facts != fields.end() && facts->is_object())
    for (const auto& fact : facts->items()) machine.recordFacts[fact.key()] = fact.value();
  if (const auto wall = fields.find("wall_seconds"); wall != fields.end()) machine.recordFacts["wall_seconds"] = *wall;
  for (const auto& entry : newest.record.benchmarkEntries)
    if (entry.unstable) machine.unstable.insert(reports::latin1ToUtf8(entry.name));
  // Loaded names are gathered from all the benchmark records, while the unstable marks above come
  // from the newest alone.
  for (const auto* read : benchmarks)
    for (const auto& entry : read->record.benchmarkEntries)
      if (entry.loaded) machine.loadedEntries.insert(reports::latin1ToUtf8(entry.name));
  machine.sweeps = sweepSampleOf(newest, recordPath, warnings);
}

}  // namespace

namespace {

// A validation file kept until every machine is known: only what pairing
// and marking need.
struct ValidationFile {
  // The key is built with machineKey and must match that of the benchmark machine exactly. A name
  // can stand in both sets if it failed in one block and passed in another.
  std::string path, key;
  std::set<std::string> failed, passed;
  bool any = false;
};

// The line breaks keep the parts apart, so that "a" with "bc" cannot give the same key as "ab"
// with "c". The loaded mark keeps a loaded run from taking the place of the contest's machine in
// the map.
std::string machineKey(const std::string& folder, const std::string& cpuString, const std::string& version,
                       bool loadedRun = false) {
  return folder + '\n' + cpuString + '\n' + version + (loadedRun ? "\nloaded" : "");
}

// A loaded run's entries go beside the contest's of the same machine, when
// its files are there: the loaded ones (those the contest's files do not
// have) with their validation lines. Gives false when there is no such
// machine, and the loaded run stays a machine of its own.
bool addLoadedRun(const Machine& loaded, std::vector<Machine>& machines, const std::map<std::string, std::size_t>& byKey) {
  // Looking up the key without the loaded mark finds the contest's machine for the same folder,
  // CpuString and version.
  const auto contest = byKey.find(machineKey(loaded.folder, loaded.cpuString, loaded.version));
  if (contest == byKey.end()) return false;
  Machine& machine = machines[contest->second];
  for (const auto& [name, figures] : loaded.entries) {
    // A name the contest also has is passed over unless the loaded run marks it as loaded; then
    // the loaded figures replace the contest's. A name the contest lacks is taken over in either
    // case, and what is taken over is marked as loaded.
    if (machine.entries.count(name) && !loaded.loadedEntries.count(name)) continue;
    machine.entries[name] = figures;
    machine.loadedEntries.insert(name);
    // Validation marks are added to those the contest's machine already has; none are removed.
    if (loaded.failedValidation.count(name)) machine.failedValidation.insert(name);
    if (loaded.passedValidation.count(name)) machine.passedValidation.insert(name);
  }
  return true;
}

// Builds a machine from the benchmark blocks of one file, or gives none if no block has a usable
// line. It moves the line names out of the file's blocks, so those must not be read afterwards.
// The executable and settings end up as those of the last block used, while the run dates are kept
// for each block used.
std::optional<Machine> machineOf(ReadFile& file, std::vector<Warning>& warnings) {
  Machine machine;
  machine.file = file.path;
  machine.folder = folderOf(file.path);
  machine.cpuString = reports::latin1ToUtf8(file.cpuString);
  machine.version = reports::latin1ToUtf8(file.version);
  machine.loadedRun = file.name.loaded;
  std::size_t lines = 0;
  std::vector<std::pair<std::string, std::optional<Scores>>> entries;
  for (reports::RunBlock& block : file.contents.blocks) {
    if (block.kind != reports::RunKind::Benchmark) {
      warnings.push_back({file.path, block.firstLine, "validation run block in a benchmark file; not used"});
      continue;
    }
    if (block.benchmarks.empty()) {
      warnings.push_back({file.path, block.firstLine, "run block without benchmark lines; not used"});
      continue;
    }
    entries.clear();
    for (auto& line : block.benchmarks) {
      // A faulted line is handed on with its name and no scores, so its numbers cannot enter the
      // figures.
      std::optional<Scores> scores;
      if (!line.faulted) scores = line.scores;
      entries.emplace_back(asUtf8(std::move(line.name)), scores);
    }
    lines += entries.size();
    machine.addBlock(entries);
    machine.runDates.push_back(reports::latin1ToUtf8(block.date + " " + block.time));
    machine.executable = reports::latin1ToUtf8(block.executable);
    machine.settings = reports::latin1ToUtf8(block.settings);
    // A block without a system line leaves the texts of an earlier block in place, so one short
    // block does not wipe out the processor name.
    if (block.hasSystemLine) {
      machine.os = reports::latin1ToUtf8(block.os);
      machine.cpu = reports::latin1ToUtf8(block.cpu);
      machine.details = reports::latin1ToUtf8(block.details);
    }
  }
  if (lines == 0) {
    warnings.push_back({file.path, 0, "no usable benchmark line; file not used"});
    return std::nullopt;
  }
  // The processor name and the records wait until the loop is done: the CPU text may change with
  // each block, and addRecords needs the final block count.
  machine.processor = processorName(machine.cpu);
  addRecords(machine, file.path, warnings);
  return machine;
}

// What one file gives: a machine or a validation file, and its warnings.
struct FileResult {
  // With neither a machine nor a validation file, the input gave at most warnings. The read flag
  // stays false for a .jsonl path, which collect therefore leaves out of its count of files read.
  std::vector<Warning> warnings;
  std::optional<Machine> machine;
  std::optional<ValidationFile> validation;
  bool read = false;
  std::size_t bytesRead = 0;
};

// Runs on several threads at once, so it must keep to its own result and touch no shared state.
// Warnings travel in the result for the same reason.
FileResult readOne(const FoundFile& found) {
  FileResult result;
  auto& warnings = result.warnings;
  const std::string fileName = fs::path(found.path).filename().string();
  // The length must exceed 6, so a file called just ".jsonl" is not taken for a run record.
  if (fileName.size() > 6 && fileName.compare(fileName.size() - 6, 6, ".jsonl") == 0) {
    // Read beside its report file; alone it is not enough.
    const std::string stem = found.path.substr(0, found.path.size() - 6);
    std::error_code error;
    if (!fs::exists(stem + ".txt", error))
      warnings.push_back({found.path, 0, "a run record without its report file (.txt); skipped"});
    return result;
  }
  ReadFile file;
  file.path = found.path;
  file.name = reports::parseReportFileName(fileName);
  file.contents = reports::readRunBlockFile(found.path);
  result.read = true;
  result.bytesRead = file.contents.bytesRead;
  for (auto& warning : file.contents.warnings) warnings.push_back({found.path, warning.line, warning.message});
  if (file.contents.blocks.empty()) {
    const bool told = std::any_of(file.contents.warnings.begin(), file.contents.warnings.end(),
                                  [](const reports::ReadWarning& warning) { return warning.line == 0; });
    if (!told) warnings.push_back({found.path, 0, "no run block found; file not used"});
    return result;
  }
  // The blocks are known not to be empty here. The last block, the newest as blocks are appended,
  // stands in for a file name that does not parse.
  const reports::RunBlock& last = file.contents.blocks.back();
  if (file.name.valid) {
    file.benchmark = file.name.benchmark;
    file.version = file.name.version;
    file.cpuString = file.name.cpuString;
  } else {
    file.benchmark = last.kind == reports::RunKind::Benchmark;
    file.version = last.version;
    file.cpuString = fs::path(found.path).stem().string();
    warnings.push_back({found.path, 0, "name is not CompareStr_<version>_<Benchmark|Validation>_<CpuString>.txt; "
                                       "the machine is named after the file"});
  }
  if (file.benchmark) {
    result.machine = machineOf(file, warnings);
    return result;
  }
  ValidationFile validation;
  validation.path = file.path;
  // The folder, the conversion to UTF-8 and the loaded mark must be the same as machineOf and
  // collect use, or the file finds no machine.
  validation.key = machineKey(folderOf(file.path), reports::latin1ToUtf8(file.cpuString), reports::latin1ToUtf8(file.version),
                              file.name.loaded);
  for (const reports::RunBlock& block : file.contents.blocks) {
    for (const auto& line : block.validations) {
      validation.any = true;
      (line.passed ? validation.passed : validation.failed).insert(reports::latin1ToUtf8(line.name));
    }
  }
  result.validation = std::move(validation);
  return result;
}

// The files are independent: several are read at once, and their results
// taken in the order of the files.
std::vector<FileResult> readAll(const std::vector<FoundFile>& files) {
  // The results get their full size before a thread starts, so each thread writes to its own
  // element without a lock and nothing is moved in memory.
  std::vector<FileResult> results(files.size());
  // One thread, plus one for each full 16 files, up to 8 or the number of hardware threads: 15
  // files give 1, 40 files at most 3. The inner max covers a hardware count of 0, which means
  // unknown.
  const unsigned threads = static_cast<unsigned>(
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, files.size() / 16 + 1}));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment gives each index to one thread, and a thread stops when its index is
    // past the end.
    for (std::size_t i = next++; i < files.size(); i = next++) results[i] = readOne(files[i]);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  // The calling thread works too, which is why the helpers count from 1. All are joined before the
  // results are returned.
  work();
  for (auto& helper : helpers) helper.join();
  return results;
}

}  // namespace

Collection collect(const std::vector<std::string>& paths) {
  Collection collection;
  auto& warnings = collection.warnings;
  std::map<std::string, std::size_t> byKey;  // folder, CpuString and version of each machine
  std::vector<ValidationFile> validations;
  std::vector<PassedOver> passedOver;
  const std::vector<FoundFile> found = findFiles(paths, warnings, passedOver);
  for (const FoundFile& file : found) {
    collection.inputFiles.push_back(file.path);
    std::error_code error;
    if (const std::string record = reports::recordFileName(file.path); record != file.path && fs::exists(record, error))
      collection.inputFiles.push_back(record);
  }
  for (FileResult& result : readAll(found)) {
    collection.filesRead += result.read;
    collection.bytesRead += result.bytesRead;
    std::move(result.warnings.begin(), result.warnings.end(), std::back_inserter(warnings));
    if (result.machine) {
      const Machine& machine = *result.machine;
      byKey[machineKey(machine.folder, machine.cpuString, machine.version, machine.loadedRun)] = collection.machines.size();
      collection.machines.push_back(std::move(*result.machine));
    }
    if (result.validation) validations.push_back(std::move(*result.validation));
  }

  // A validation file belongs to the benchmark file of the same CpuString
  // and version in the same folder.
  for (ValidationFile& validation : validations) {
    const auto it = byKey.find(validation.key);
    if (it == byKey.end()) {
      warnings.push_back({validation.path, 0, "no benchmark file of the same CpuString and version in its folder; not used"});
      continue;
    }
    Machine& machine = collection.machines[it->second];
    machine.validationFile = validation.path;
    machine.validated = machine.validated || validation.any;
    machine.failedValidation.insert(validation.failed.begin(), validation.failed.end());
    machine.passedValidation.insert(validation.passed.begin(), validation.passed.end());
  }
  {
    std::vector<bool> merged(collection.machines.size());
    for (std::size_t m = 0; m < collection.machines.size(); ++m)
      merged[m] = collection.machines[m].loadedRun && addLoadedRun(collection.machines[m], collection.machines, byKey);
    std::vector<Machine> machines;
    for (std::size_t m = 0; m < collection.machines.size(); ++m)
      if (!merged[m]) machines.push_back(std::move(collection.machines[m]));
    collection.machines = std::move(machines);
  }
  // A folder that gave nothing names what its search passed over, so that a
  // renamed report is found again.
  for (const PassedOver& folder : passedOver) {
    const fs::path root = fs::path(folder.folder).lexically_normal();
    const bool used = std::any_of(collection.machines.begin(), collection.machines.end(), [&](const Machine& machine) {
      const fs::path file = fs::path(machine.file).lexically_normal();
      const auto [stop, rest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
      return stop == root.end() || (std::next(stop) == root.end() && stop->empty());
    });
    if (used) continue;
    constexpr std::size_t kNamed = 20;
    for (std::size_t f = 0; f < folder.files.size() && f < kNamed; ++f) {
      const std::string& file = folder.files[f];
      const bool text = file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0;
      warnings.push_back({file, 0, text ? "passed over: the name is not CompareStr_<version>_<Benchmark|Validation>_<CpuString>.txt "
                                          "(name the file itself to read it)"
                                        : "passed over: not a report file (.txt)"});
    }
    if (folder.files.size() > kNamed)
      warnings.push_back({folder.folder, 0, std::to_string(folder.files.size() - kNamed) + " more files passed over"});
  }
  // Names: CpuString and processor; the folder, then the version, where two
  // would be the same.
  for (Machine& machine : collection.machines)
    machine.name = machine.processor.empty() ? machine.cpuString : machine.cpuString + " (" + machine.processor + ")";
  auto disambiguate = [&](auto suffix) {
    std::map<std::string, int> counts;
    for (const Machine& machine : collection.machines) ++counts[machine.name];
    for (Machine& machine : collection.machines)
      if (counts[machine.name] > 1) machine.name += suffix(machine);
  };
  disambiguate([](const Machine& machine) { return " in " + machine.folder; });
  disambiguate([](const Machine& machine) { return ", version " + machine.version; });
  disambiguate([](const Machine& machine) { return ", " + fs::path(machine.file).filename().string(); });

  return collection;
}

}  // namespace results
