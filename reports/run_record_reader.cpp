// Reading run records back, tolerant of missing, unknown or mistyped fields.
#include "reports/run_record_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace reports {

namespace {

using json = nlohmann::ordered_json;  // keeps the fields in file order

std::string text(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> number(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::string scalarText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "null";
  return value.dump();
}

std::vector<std::pair<std::string, std::string>> scalars(const json& object, const char* key) {
  std::vector<std::pair<std::string, std::string>> fields;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_object()) return fields;
  for (const auto& [name, value] : it->items())
    if (!value.is_structured()) fields.emplace_back(name, scalarText(value));
  return fields;
}

RecordEntry entry(const json& object) {
  RecordEntry result;
  result.name = text(object, "name");
  if (const auto it = object.find("digit"); it != object.end()) result.digit = scalarText(*it);
  if (const auto it = object.find("best"); it != object.end() && it->is_array() && it->size() == 4) {
    std::array<double, 4> best{};
    bool numbers = true;
    for (std::size_t i = 0; i < 4; ++i) {
      numbers = numbers && (*it)[i].is_number();
      if (numbers) best[i] = (*it)[i].get<double>();
    }
    if (numbers) result.best = best;
  }
  if (const auto it = object.find("rounds"); it != object.end() && it->is_array()) {
    for (const json& round : *it) {
      if (!round.is_object()) continue;
      const auto scores = round.find("scores");
      if (scores == round.end() || !scores->is_array() || scores->size() != 3) continue;
      std::array<double, 3> three{};
      bool numbers = true;
      for (std::size_t i = 0; i < 3; ++i) {
        numbers = numbers && (*scores)[i].is_number();
        if (numbers) three[i] = (*scores)[i].get<double>();
      }
      if (numbers) result.roundScores.push_back(three);
    }
  }
  result.spreadPercent = number(object, "spread_percent");
  if (const auto it = object.find("unstable"); it != object.end() && it->is_boolean()) result.unstable = it->get<bool>();
  if (const auto it = object.find("passed"); it != object.end() && it->is_boolean()) result.passed = it->get<bool>();
  return result;
}

}  // namespace

RunRecordContents readRunRecords(std::string_view contents) {
  RunRecordContents result;
  std::size_t at = 0;
  int lineNumber = 0;
  while (at < contents.size()) {
    std::size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(at, end - at);
    ++lineNumber;
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
      result.warnings.push_back({lineNumber, "not a JSON object; skipped"});
      continue;
    }
    RunRecord record;
    record.line = lineNumber;
    record.format = text(object, "format");
    if (!record.format.empty() && record.format.rfind("tiltyard-run/", 0) != 0) {
      result.warnings.push_back({lineNumber, "record of another format (\"" + record.format + "\"); skipped"});
      continue;
    }
    record.kind = text(object, "kind");
    record.started = text(object, "started");
    record.finished = text(object, "finished");
    record.wallSeconds = number(object, "wall_seconds");
    record.counterFrequency = number(object, "counter_frequency");
    if (const auto rounds = number(object, "rounds")) record.rounds = static_cast<int>(*rounds);
    record.machine = scalars(object, "machine");
    record.tool = scalars(object, "tool");
    if (const auto it = object.find("entries"); it != object.end() && it->is_array())
      for (const json& item : *it)
        if (item.is_object()) record.entries.push_back(entry(item));
    result.records.push_back(std::move(record));
  }
  return result;
}

RunRecordContents readRunRecordFile(const std::string& path, std::size_t sizeLimit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    RunRecordContents failed;
    failed.warnings.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return failed;
  }
  file.seekg(0, std::ios::end);
  const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg()));
  file.seekg(0, std::ios::beg);
  const bool truncated = size > sizeLimit;
  std::string contents(std::min(size, sizeLimit), '\0');
  file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(static_cast<std::size_t>(file.gcount()));
  if (truncated) contents.resize(contents.rfind('\n') == std::string::npos ? 0 : contents.rfind('\n') + 1);
  RunRecordContents result = readRunRecords(contents);
  if (truncated) result.warnings.push_back({0, "file is larger than the limit; the rest is ignored"});
  return result;
}

}  // namespace reports
