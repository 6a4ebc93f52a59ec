// Reading the run records (.jsonl, one JSON object per run block) back. The
// record adds raw figures to its report file; every field may be missing,
// and unknown fields are passed over.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/run_block_reader.h"

namespace reports {

struct RecordEntry {
  std::string name;
  std::string digit;
  // [s1, s2, s3, total] of the best round; absent when every round gave 9999.
  std::optional<std::array<double, 4>> best;
  // Per round: the three scores (total = their sum).
  std::vector<std::array<double, 3>> roundScores;
  std::optional<double> spreadPercent;
  bool unstable = false;
  std::optional<bool> passed;
};

struct RunRecord {
  int line = 0;
  std::string format, kind, started, finished;
  std::optional<double> wallSeconds, counterFrequency;
  std::optional<int> rounds;
  // The scalar fields of "machine" (and "tool"), as texts, in file order.
  std::vector<std::pair<std::string, std::string>> machine, tool;
  std::vector<RecordEntry> entries;
};

struct RunRecordContents {
  std::vector<RunRecord> records;
  std::vector<ReadWarning> warnings;
};

// A line that is no JSON object gives a warning and is skipped.
RunRecordContents readRunRecords(std::string_view text);
RunRecordContents readRunRecordFile(const std::string& path, std::size_t sizeLimit = kReportSizeLimit);

}  // namespace reports
