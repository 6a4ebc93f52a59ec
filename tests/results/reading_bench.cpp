// Prints how fast tiltyard-results reads report files: 1,000 benchmark
// report files of 10 run blocks each (69 lines a block), in 100 folders,
// collected and compared as the program does. The files are written to a
// temporary folder first (and so sit in the page cache). Wall time and the
// process's processor time are both shown: on a shared machine the second
// says what the reading costs (summed over the threads that read).
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "reports/run_block_reader.h"
#include "results/contest_names.h"
#include "results/collection.h"
#include "results/comparison.h"
#include "tests/results/report_fixture.h"

// Builds the tree of files once, then runs three rounds over it. A round first times the run-block
// reader by itself in a plain loop, then the collection and the comparison, so the two printed
// lines can be set against each other. Returns 1 when the temporary folder can't be made, before
// any report is written.
int main() {
  namespace fs = std::filesystem;
  using namespace results_test;
  std::string pattern = (fs::temp_directory_path() / "tiltyard-results-bench-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, which is why it gets the string's own buffer; only
  // after this call does pattern name a folder that exists.
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const auto names = tableNames();
  std::size_t bytes = 0;
  for (int file = 0; file < 1000; ++file) {
    // Integer division puts ten files in a folder: files 0 to 9 go to host0, files 990 to 999 to
    // host99.
    const fs::path folder = root / ("host" + std::to_string(file / 10));
    fs::create_directories(folder);
    std::string text;
    for (int block = 0; block < 10; ++block) {
      std::vector<Line> lines;
      // The figures shift with entry, file and block but stay within 60 to 359, 70 to 269 and 80
      // to 329. Entry 10 of file 3, block 2 gets 60 + 73 = 133, 70 + 52 = 122 and 80 + 35 = 115,
      // and 10 % 4 = 2 picks the digit '0'.
      for (std::size_t e = 0; e < names.size(); ++e)
        lines.push_back({names[e], "4C08"[e % 4],
                         {static_cast<unsigned>(60 + (e * 7 + file) % 300), static_cast<unsigned>(70 + (e * 5 + block) % 200),
                          static_cast<unsigned>(80 + (e * 3 + file + block) % 250)}});
      text += benchmarkBlock(cpuText("AMD EPYC 7B13", 2000.0 + block), lines);
    }
    bytes += text.size();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a round reads it.
    std::ofstream(folder / ("CompareStr_2.9.4_Benchmark_Tag" + std::to_string(file) + ".txt"), std::ios::binary) << text;
  }
  std::printf("report text: %zu files, %.1f MB\n", std::size_t{1000}, bytes / 1e6);
  const results::ContestNames contest = results::thisVersionNames();
  for (int round = 1; round <= 3; ++round) {
    // The run-block reader alone, over the same files.
    const auto parseStart = std::chrono::steady_clock::now();
    const std::clock_t parseCpu = std::clock();
    std::size_t parsed = 0, lines = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      // The iterator yields the host folders too.
      if (!entry.is_regular_file()) continue;
      const auto contents = reports::readRunBlockFile(entry.path().string());
      parsed += contents.bytesRead;
      for (const auto& block : contents.blocks) lines += block.benchmarks.size();
    }
    const double parseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - parseStart).count();
    const double parseCpuSeconds = static_cast<double>(std::clock() - parseCpu) / CLOCKS_PER_SEC;
    std::printf("round %d: run-block reader alone: %zu lines, %.3f s = %.0f MB/s (processor time %.3f s = %.0f MB/s)\n",
                round, lines, parseSeconds, parsed / 1e6 / parseSeconds, parseCpuSeconds, parsed / 1e6 / parseCpuSeconds);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t startCpu = std::clock();
    const results::Collection collection = results::collect({root.string()});
    // This mark ends the reading and starts the comparison. The "with the comparison" figures
    // count from start, so they include both.
    const auto read = std::chrono::steady_clock::now();
    const std::clock_t readCpu = std::clock();
    const results::Table table = results::compare(collection.machines, results::Score::Total, contest);
    const auto end = std::chrono::steady_clock::now();
    const double readSeconds = std::chrono::duration<double>(read - start).count();
    const double allSeconds = std::chrono::duration<double>(end - start).count();
    const double readCpuSeconds = static_cast<double>(readCpu - startCpu) / CLOCKS_PER_SEC;
    const double allCpuSeconds = static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC;
    std::printf("round %d: %zu machines, %zu warnings; reading %.3f s = %.0f MB/s (processor time %.0f MB/s); "
                "with the comparison %.3f s = %.0f MB/s (processor time %.0f MB/s; %zu rows)\n",
                round, collection.machines.size(), collection.warnings.size(), readSeconds,
                collection.bytesRead / 1e6 / readSeconds, collection.bytesRead / 1e6 / readCpuSeconds, allSeconds,
                collection.bytesRead / 1e6 / allSeconds, collection.bytesRead / 1e6 / allCpuSeconds, table.rows.size());
  }
  fs::remove_all(root);
  return 0;
}
