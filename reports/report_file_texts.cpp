// The texts of the report files, written and read back with the same pieces.
#include "reports/report_file_texts.h"

namespace reports {

namespace {

// The fixed pieces of the two header lines. The parsers find the fields
// between them, so the two sides cannot drift apart.
constexpr std::string_view kStampOpen = "[";
// Opens with the bracket that closes the stamp and ends with the quote that opens the executable's
// name, so finding this one piece marks both borders.
constexpr std::string_view kRunning = "] Running \"";
constexpr std::string_view kBenchmarkRun = "\" benchmark version ";
constexpr std::string_view kValidationRun = "\" validation version ";
constexpr std::string_view kSettings = " with compiler settings: \"";
constexpr std::string_view kCpuOpen = "\". CPU :\"";
constexpr std::string_view kDetailsSeparator = " / ";
constexpr std::string_view kLineClose = "\".";

// The same number as text for the writer and as a value for the parsers; the two must change
// together.
constexpr std::string_view kFaultedScore = "9999";
constexpr std::uint32_t kFaultedValue = 9999;
constexpr std::string_view kFileExtension = ".txt";

bool startsWith(std::string_view text, std::string_view prefix) {
  // The size test in endsWith below also keeps the subtraction from wrapping when the text is
  // shorter than the suffix.
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Kinds other than the two named here become "Results", a word parseReportFileName does not look
// for.
const char* kindWord(ReportKind kind) {
  return kind == ReportKind::Validation  ? "Validation"
         : kind == ReportKind::Benchmark ? "Benchmark"
                                         : "Results";
}

// "_Benchmark_": the kind as it stands between version and processor tag.
std::string kindPart(ReportKind kind) { return std::string("_") + kindWord(kind) + "_"; }

// Takes the half-open range from..to. The caller must ensure from <= to: otherwise the length
// wraps and the view runs on to the end of the text.
std::string_view between(std::string_view text, std::size_t from, std::size_t to) {
  return text.substr(from, to - from);
}

bool isAlignmentDigit(std::string_view field) {
  // Exactly one hexadecimal digit, capitals only: "A" passes, "a" and "10" do not.
  return field.size() == 1 && ((field[0] >= '0' && field[0] <= '9') || (field[0] >= 'A' && field[0] <= 'F'));
}

bool parseScore(std::string_view field, std::uint32_t& value) {
  // At most ten decimal digits, no sign, within 32 bits.
  if (field.empty() || field.size() > 10) return false;
  // Ten digits reach at most 9999999999, which fits 64 bits, so the sum cannot overflow before the
  // range test: 4294967295 is accepted, 4294967296 refused. value is written only on success.
  std::uint64_t number = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (number > 0xFFFFFFFFu) return false;
  value = static_cast<std::uint32_t>(number);
  return true;
}

// The four number fields of the failure form, as read back.
bool faulted(const std::array<std::uint32_t, 4>& scores) {
  return scores == std::array<std::uint32_t, 4>{kFaultedValue, kFaultedValue, kFaultedValue, kFaultedValue};
}

// A line's TAB-separated fields, up to six; false when it has more.
bool splitFields(std::string_view text, std::array<std::string_view, 6>& fields, std::size_t& count) {
  count = 0;
  std::size_t fieldStart = 0;
  // Runs one step past the last character so that the end of the text closes the last field as a
  // TAB would. "a\t" gives two fields, the second empty; an empty text gives one empty field.
  for (std::size_t at = 0;; ++at) {
    if (at != text.size() && text[at] != '\t') continue;
    // Tested before storing: a sixth field still fits, a seventh ends the split with count at 6.
    // The stored views point into text and hold only as long as its characters do.
    if (count == fields.size()) return false;
    fields[count++] = between(text, fieldStart, at);
    if (at == text.size()) return true;
    fieldStart = at + 1;
  }
}

// The four number fields of a six-field line.
bool parseScores(const std::array<std::string_view, 6>& fields, std::array<std::uint32_t, 4>& scores) {
  // Fields 0 and 1 are the name and the digit, so the numbers are fields 2 to 5. On failure the
  // scores before the bad field are already overwritten.
  for (int i = 0; i < 4; ++i)
    if (!parseScore(fields[2 + i], scores[i])) return false;
  return true;
}

}  // namespace

std::string composeCpuString(int vantorTarget, const std::string& targetName,
                             const std::string& vendorName, int effFamily, int effModel) {
  // Targets 0 to 4 add vendor, family and model: name "T", vendor "V", family 6, model 15 give
  // "T_V_F6_M15". Other targets are known by their name alone.
  if (vantorTarget >= 0 && vantorTarget <= 4)
    return targetName + "_" + vendorName + "_F" + std::to_string(effFamily) + "_M" +
           std::to_string(effModel);
  return targetName;
}

std::string reportFileName(ReportKind kind, const std::string& version, const std::string& cpuString,
                           bool loaded) {
  // The marker goes last before the extension, because parseReportFileName strips the two from the
  // end before it looks for the kind.
  return std::string(CHALLENGE_NAME) + "_" + version + kindPart(kind) + cpuString +
         std::string(loaded ? kLoadedRunMarker : "") + std::string(kFileExtension);
}

// Works inward from both ends: extension, marker, kind word, then the version before it and the
// tag after it. "N_1.2_Benchmark_cpu.txt" has the kind at 5 and the underscore before the version
// at 1, giving version "1.2" and tag "cpu". The text before the version is not compared with
// CHALLENGE_NAME.
ReportFileName parseReportFileName(const std::string& fileName) {
  ReportFileName parsed;
  if (fileName.size() <= kFileExtension.size() || !endsWith(fileName, kFileExtension)) return parsed;
  std::string stem = fileName.substr(0, fileName.size() - kFileExtension.size());
  if (endsWith(stem, kLoadedRunMarker)) {
    parsed.loaded = true;
    stem.resize(stem.size() - kLoadedRunMarker.size());
  }
  // The kind's word that comes first ends the version: a processor tag may
  // hold the other one.
  const std::string benchmarkPart = kindPart(ReportKind::Benchmark), validationPart = kindPart(ReportKind::Validation);
  const std::size_t benchmarkAt = stem.find(benchmarkPart), validationAt = stem.find(validationPart);
  // npos is the largest value, so a word that is missing loses to one that is found; with both
  // missing, at becomes npos and the name is refused.
  const bool benchmark = benchmarkAt < validationAt;
  const std::size_t at = benchmark ? benchmarkAt : validationAt;
  if (at == std::string::npos) return parsed;
  const std::size_t tagAt = at + (benchmark ? benchmarkPart : validationPart).size();
  // The version starts after the last underscore before the kind, so it cannot hold one itself.
  // When at is 0 the start position wraps to npos and the whole stem is searched; the at == 0 test
  // below discards that result.
  const std::size_t underscore = stem.rfind('_', at - 1);
  // Refuses a name with nothing before the kind, no underscore ahead of the version, an empty
  // version or an empty processor tag.
  if (at == 0 || underscore == std::string::npos || underscore + 1 == at || tagAt == stem.size()) {
    parsed.loaded = false;
    return parsed;
  }
  parsed.valid = true;
  parsed.benchmark = benchmark;
  parsed.version = stem.substr(underscore + 1, at - underscore - 1);
  parsed.cpuString = stem.substr(tagAt);
  return parsed;
}

bool looksLikeReportFileName(const std::string& fileName) {
  // Looser than parseReportFileName: "_Benchmark_.txt" passes here although it has neither version
  // nor tag.
  return fileName.size() > kFileExtension.size() && endsWith(fileName, kFileExtension) &&
         (fileName.find(kindPart(ReportKind::Benchmark)) != std::string::npos ||
          fileName.find(kindPart(ReportKind::Validation)) != std::string::npos);
}

std::vector<std::string> runBlockLines(const RunBlockHeader& header, const std::vector<std::string>& lines) {
  std::vector<std::string> block;
  // Three more than the result lines: two header lines and the closing blank one.
  block.reserve(lines.size() + 3);
  block.push_back(runHeaderLine1(header.kind, header.date, header.time, header.executable, header.version,
                                 header.compilerSettings));
  block.push_back(runHeaderLine2(header.os, header.cpu, header.details));
  block.insert(block.end(), lines.begin(), lines.end());
  // The empty line becomes a bare CR LF in runBlockText and sets this block apart from the next.
  block.emplace_back();
  return block;
}

std::string runHeaderLine1(RunKind kind, const std::string& date, const std::string& time,
                           const std::string& executableName, const std::string& version,
                           const std::string& compilerSettings) {
  const std::string_view run = kind == RunKind::Validation ? kValidationRun : kBenchmarkRun;
  return std::string(kStampOpen) + date + " " + time + std::string(kRunning) + executableName +
         std::string(run) + version + std::string(kSettings) + compilerSettings + std::string(kLineClose);
}

std::string runHeaderLine2(const std::string& osText, const std::string& cpuName,
                           const std::string& cpuDetails) {
  return std::string(kHeaderLine2Start) + osText + std::string(kCpuOpen) + cpuName + std::string(kDetailsSeparator) +
         cpuDetails + std::string(kLineClose);
}

// Cuts the line at the fixed pieces from left to right. block is written only after the last
// check, so a refused line leaves it as it was.
bool parseHeaderLine1(std::string_view line, RunBlock& block) {
  if (!startsWith(line, kStampOpen) || !endsWith(line, kLineClose)) return false;
  const std::size_t close = line.find(kRunning);
  if (close == std::string_view::npos) return false;
  const std::string_view stamp = between(line, kStampOpen.size(), close);
  // The first blank parts date from time, so the date cannot hold one.
  const std::size_t blank = stamp.find(' ');
  if (blank == std::string_view::npos) return false;
  // The earlier of the two run words ends the executable's name.
  std::string_view rest = line.substr(close + kRunning.size());
  std::size_t runAt = rest.find(kBenchmarkRun);
  RunKind kind = RunKind::Benchmark;
  std::string_view run = kBenchmarkRun;
  const std::size_t validationAt = rest.find(kValidationRun);
  // The npos test on validationAt matters only when a benchmark word was found. If neither word is
  // there, runAt stays npos and the line is refused below.
  if (runAt == std::string_view::npos || (validationAt != std::string_view::npos && validationAt < runAt)) {
    runAt = validationAt;
    kind = RunKind::Validation;
    run = kValidationRun;
  }
  if (runAt == std::string_view::npos) return false;
  const std::string_view executable = rest.substr(0, runAt);
  rest = rest.substr(runAt + run.size());
  // The first match ends the version, so the settings themselves may hold the same words.
  const std::size_t settingsAt = rest.find(kSettings);
  if (settingsAt == std::string_view::npos) return false;
  const std::size_t settingsFrom = settingsAt + kSettings.size();
  // kSettings ends with a quote and kLineClose begins with one, so a line cut off after `settings:
  // ".` would satisfy both with the same quote. Without this test the range for the settings would
  // end before it starts.
  if (settingsFrom + kLineClose.size() > rest.size()) return false;
  block.kind = kind;
  block.date = std::string(stamp.substr(0, blank));
  block.time = std::string(stamp.substr(blank + 1));
  block.executable = std::string(executable);
  block.version = std::string(rest.substr(0, settingsAt));
  block.settings = std::string(between(rest, settingsFrom, rest.size() - kLineClose.size()));
  return true;
}

bool parseHeaderLine2(std::string_view line, RunBlock& block) {
  if (!startsWith(line, kHeaderLine2Start) || !endsWith(line, kLineClose)) return false;
  // The search starts behind the opening piece and takes the first match, so the system's text
  // cannot hold the processor piece.
  const std::size_t cpuAt = line.find(kCpuOpen, kHeaderLine2Start.size());
  if (cpuAt == std::string_view::npos) return false;
  // As in the first header line, the opening and closing pieces could share one quote; the size
  // test refuses that.
  const std::size_t cpuFrom = cpuAt + kCpuOpen.size();
  if (cpuFrom + kLineClose.size() > line.size()) return false;
  // The processor's name may hold " / "; the details never do.
  const std::string_view both = between(line, cpuFrom, line.size() - kLineClose.size());
  // The last separator counts: "A / B / C" gives processor "A / B" and details "C".
  const std::size_t separator = both.rfind(kDetailsSeparator);
  if (separator == std::string_view::npos) return false;
  block.hasSystemLine = true;
  block.os = std::string(between(line, kHeaderLine2Start.size(), cpuAt));
  block.cpu = std::string(both.substr(0, separator));
  block.details = std::string(both.substr(separator + kDetailsSeparator.size()));
  return true;
}

std::string benchmarkLineText(std::string_view name, char digit,
                              const std::optional<std::array<std::uint32_t, 3>>& scores) {
  std::string line(name);
  line += '\t';
  line += digit;
  // A run without scores gets 9999 in the total's place too. Three real scores of 9999 total
  // 29997, so they are not mistaken for this form.
  if (!scores) {
    for (int i = 0; i < 4; ++i) {
      line += '\t';
      line += kFaultedScore;
    }
    return line;
  }
  const std::array<std::uint32_t, 3>& s = *scores;
  // The total is kept to 32 bits and wraps: 4294967295, 1 and 0 give 0. parseReportLine adds the
  // same way, so such a line still matches its total.
  for (std::uint32_t value : {s[0], s[1], s[2], static_cast<std::uint32_t>(s[0] + s[1] + s[2])}) {
    line += '\t';
    line += std::to_string(value);
  }
  return line;
}

std::string validationLineText(std::string_view name, char digit, bool passed, std::string_view reason) {
  std::string line(name);
  line += '\t';
  line += digit;
  line += '\t';
  line += passed ? kVerdictPassed : kVerdictFailed;
  // A reason is written only for a failure; an empty one adds no field, leaving three instead of
  // four.
  if (!passed && !reason.empty()) {
    line += '\t';
    // A TAB would add a field and a line break would split the line on reading back, so each
    // becomes a blank.
    for (const char c : reason) line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
  return line;
}

bool isFaultedBenchmarkLine(std::string_view text) {
  std::array<std::string_view, 6> fields;
  std::size_t count = 0;
  std::array<std::uint32_t, 4> scores{};
  // The order matters: the fields are read as numbers only once the split has found exactly six.
  // Name and digit are not checked here.
  return splitFields(text, fields, count) && count == 6 && parseScores(fields, scores) && faulted(scores);
}

ReportLine parseReportLine(std::string_view text) {
  // A seventh field is more than any report line has.
  std::array<std::string_view, 6> fields;
  std::size_t count = 0;
  if (!splitFields(text, fields, count)) return {};
  // With at least a name and an alignment digit, the number of fields decides what the line is:
  // two for an alignment, three or four for a validation, six for a benchmark.
  if (count < 2 || fields[0].empty() || !isAlignmentDigit(fields[1])) return {};
  ReportLine line;
  line.name = fields[0];
  line.digit = fields[1][0];
  if (count == 2) {
    line.kind = ReportLine::Kind::Alignment;
  } else if (count == 3) {
    if (fields[2] != kVerdictPassed && fields[2] != kVerdictFailed) return {};
    line.kind = ReportLine::Kind::Validation;
    line.passed = fields[2] == kVerdictPassed;
  } else if (count == 4) {
    // Only a failure may carry a fourth field, and it must hold text, just as validationLineText
    // writes it.
    if (fields[2] != kVerdictFailed || fields[3].empty()) return {};
    line.kind = ReportLine::Kind::Validation;
    line.reason = fields[3];
  } else if (count == 6) {
    if (!parseScores(fields, line.scores)) return {};
    const std::uint32_t sum = line.scores[0] + line.scores[1] + line.scores[2];  // wraps as the writer's does
    line.faulted = faulted(line.scores);
    // The failure form is tested first because its total does not add up: three times 9999 is
    // 29997, which would otherwise count as WrongTotal.
    line.kind = line.faulted || sum == line.scores[3] ? ReportLine::Kind::Benchmark : ReportLine::Kind::WrongTotal;
  }
  return line;
}

std::string runBlockText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    // The last line gets its break too, so text appended later starts on a line of its own.
    text += "\r\n";
  }
  return text;
}

}  // namespace reports
