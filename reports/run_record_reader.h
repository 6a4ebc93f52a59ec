// Reading the run records (.jsonl, one JSON object per run block) back into
// the shape the tool writes them from. Every field may be missing or of
// another type than documented; such a field keeps its default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "reports/run_block_reader.h"
#include "reports/run_record.h"

namespace reports {

struct ReadRecord {
  int line = 0;        // in the file, from 1
  std::string format;  // as the record names it; empty when it names none
  // The fields of the format, texts as the tool's 8-bit bytes again.
  RunRecord record;
  // The object as it stands in the file: every field with its JSON type,
  // those this version does not know among them.
  nlohmann::ordered_json fields;
};

struct RunRecordContents {
  std::vector<ReadRecord> records;
  std::vector<ReadWarning> warnings;
};

// A line that is no JSON object, a record of another format than the ones
// this version reads, or of an unknown kind, gives a warning and is skipped.
// A record without "format" is read as the first one.
RunRecordContents readRunRecords(std::string_view text);
RunRecordContents readRunRecordFile(const std::string& path, std::size_t sizeLimit = kReportSizeLimit);

}  // namespace reports
