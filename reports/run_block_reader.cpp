// Reading report files back into run blocks, with a warning for each damaged part.
#include "reports/run_block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <sys/stat.h>

#include "reports/report_file_texts.h"

namespace reports {

namespace {

// Cuts report text into lines and feeds them in order to a small state machine, which builds run
// blocks and collects warnings. readRunBlockFile() loads and checks the bytes, then passes them to
// readRunBlocks(), which calls line() for each line and end() once after the last. Two flags carry
// the state from line to line: whether a block is open, and whether its first header line has just
// been read. Entries are appended to the newest block, so the lines must arrive in file order.
constexpr std::size_t kLongestLine = 4096;
// The lines of a command-line run block: one per table entry.
constexpr std::size_t kBlockLines = 69;
// A file of junk should not bury the other files' warnings.
constexpr std::size_t kWarningsPerFile = 25;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The line as it may be quoted in a warning: shortened, control bytes shown
// as \xNN, 8-bit bytes as Latin-1.
std::string quoted(std::string_view line) {
  // Counts bytes of the input, not of the output: a control byte such as 0x01 takes four
  // characters in the quote, so the result can be longer than 60.
  constexpr std::size_t kShown = 60;
  std::string shown;
  for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
    // Without the cast, a byte above 0x7F could be negative where char is signed and would pass
    // for a control byte below 0x20.
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      shown += buffer;
    } else {
      shown += latin1ToUtf8(line.substr(i, 1));
    }
  }
  if (line.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

class BlockReader {
 public:
  explicit BlockReader(ReportFileContents& contents) : contents_(contents) {}

  void line(std::string_view text, int number) {
    // Zero bytes are what a crash or a full disk leaves in place of a line:
    // that line is damaged, the rest of the file is not.
    if (text.find('\0') != std::string_view::npos) {
      if (!zeroLines_.empty() && zeroLines_.back().second + 1 == number)
        zeroLines_.back().second = number;
      else
        zeroLines_.push_back({number, number});
      return;
    }
    if (text.empty()) {
      open_ = false;
      afterHeader1_ = false;
      return;
    }
    if (text.size() > kLongestLine) {
      warn(number, "line of " + std::to_string(text.size()) + " characters is no run-block line; skipped");
      afterHeader1_ = false;
      return;
    }
    if (text[0] == '[') {
      RunBlock block;
      if (parseHeaderLine1(text, block)) {
        if (open_) warn(blocks().back().firstLine, "run block has no closing empty line");
        block.firstLine = number;
        block.benchmarks.reserve(kBlockLines);
        blocks().push_back(std::move(block));
        open_ = true;
        afterHeader1_ = true;
        return;
      }
    }
    if (startsWith(text, kHeaderLine2Start)) {
      if (afterHeader1_ && parseHeaderLine2(text, blocks().back())) {
        afterHeader1_ = false;
        return;
      }
      if (!afterHeader1_ && open_) {
        warn(number, "second header line out of place; skipped");
        return;
      }
    }
    if (afterHeader1_) {
      warn(blocks().back().firstLine, "run block lacks its second header line (OS and CPU)");
      afterHeader1_ = false;
    }
    reportLine(text, number);
  }

  void end() {
    if (open_) warn(blocks().back().firstLine, "run block has no closing empty line");
    if (!zeroLines_.empty()) {
      const bool one = zeroLines_.size() == 1 && zeroLines_[0].first == zeroLines_[0].second;
      std::string numbers;
      for (const auto& [first, last] : zeroLines_)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(first) +
                   (last > first ? "-" + std::to_string(last) : std::string());
      contents_.warnings.push_back({0, std::string(one ? "line " : "lines ") + numbers +
                                           (one ? " holds" : " hold") +
                                           " zero bytes (what a crash or a full disk leaves); skipped"});
    }
    if (suppressed_ > 0)
      contents_.warnings.push_back({0, std::to_string(suppressed_) + " more warnings in this file not shown"});
  }

  void warn(int number, std::string message) {
    if (contents_.warnings.size() >= kWarningsPerFile) {
      ++suppressed_;
      return;
    }
    contents_.warnings.push_back({number, std::move(message)});
  }

 private:
  std::vector<RunBlock>& blocks() { return contents_.blocks; }

  void reportLine(std::string_view text, int number) {
    const ReportLine line = parseReportLine(text);
    if (line.kind == ReportLine::Kind::None) {
      warn(number, "not a run-block line: " + quoted(text));
      return;
    }
    if (!open_) {
      warn(number, "report line outside a run block (no header line before it); skipped");
      return;
    }
    RunBlock& block = blocks().back();
    switch (line.kind) {
      case ReportLine::Kind::Validation:
        block.validations.push_back({std::string(line.name), line.digit, line.passed, number});
        return;
      case ReportLine::Kind::Benchmark:
        // A timing always takes some time: a total of 0 is a damaged line.
        if (!line.faulted && line.scores[3] == 0) {
          warn(number, "total is 0, which no benchmark gives; skipped: " + quoted(text));
          return;
        }
        block.benchmarks.push_back({std::string(line.name), line.digit, line.faulted, line.scores, number});
        return;
      case ReportLine::Kind::WrongTotal:
        warn(number, "total is not the sum of the three scores; skipped: " + quoted(text));
        return;
      default:
        return;  // an alignment line of "Align Check"
    }
  }

  ReportFileContents& contents_;
  bool open_ = false;
  bool afterHeader1_ = false;
  std::size_t suppressed_ = 0;
  std::vector<std::pair<int, int>> zeroLines_;  // first and last line of each run of them
};

// UTF-16 shows by its byte-order mark, or, without one, by a zero in every
// other byte (the high bytes of Latin text) over the file's start.
bool looksLikeUtf16(std::string_view text) {
  if (startsWith(text, "\xFF\xFE") || startsWith(text, "\xFE\xFF")) return true;
  const std::size_t checked = std::min<std::size_t>(text.size(), 4096) & ~std::size_t{1};
  if (checked < 4) return false;
  bool evenZero = true, oddZero = true;
  for (std::size_t i = 0; i < checked && (evenZero || oddZero); i += 2) {
    evenZero = evenZero && text[i] == '\0';
    oddZero = oddZero && text[i + 1] == '\0';
  }
  return evenZero != oddZero;
}

}  // namespace

ReportFileContents readRunBlocks(std::string_view text) {
  ReportFileContents contents;
  contents.bytesRead = text.size();
  BlockReader reader(contents);
  std::size_t at = 0;
  int number = 0;
  const char* const data = text.data();
  while (at < text.size()) {
    // The next break: LF, CR LF or a lone CR, whichever comes first.
    const void* lf = std::memchr(data + at, '\n', text.size() - at);
    std::size_t end = lf ? static_cast<const char*>(lf) - data : text.size();
    // Searched only up to the LF just found, so the earlier of the two breaks ends the line.
    const void* cr = std::memchr(data + at, '\r', end - at);
    if (cr) end = static_cast<const char*>(cr) - data;
    reader.line(text.substr(at, end - at), ++number);
    // Steps over the LF of a CR LF pair, so it counts as one break: in "a\r\nb" the first line
    // ends at 1, and the next begins at 3.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    at = end + 1;
  }
  reader.end();
  return contents;
}

ReportFileContents readRunBlockFile(const std::string& path, std::size_t sizeLimit) {
  ReportFileContents failed;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    failed.warnings.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return failed;
  }
  // One read into a buffer of the file's size; a file that grows meanwhile
  // is read on in pieces.
  std::string text;
  bool truncated = false;
  struct stat status {};
  std::size_t expected = 0;
  if (::fstat(::fileno(file.get()), &status) == 0 && status.st_size > 0)
    expected = std::min<std::size_t>(static_cast<std::size_t>(status.st_size), sizeLimit);
  text.resize(expected + 1);
  std::size_t length = 0;
  while (true) {
    if (length == text.size()) {
      if (length >= sizeLimit) {
        truncated = true;
        break;
      }
      text.resize(std::min(sizeLimit, std::max<std::size_t>(length * 2, 1 << 16)));
    }
    const std::size_t got = std::fread(text.data() + length, 1, text.size() - length, file.get());
    if (got == 0) break;
    length += got;
  }
  if (length > sizeLimit) {
    length = sizeLimit;
    truncated = true;
  }
  text.resize(length);
  if (std::ferror(file.get())) {
    failed.warnings.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return failed;
  }
  if (text.empty()) {
    failed.warnings.push_back({0, "empty file"});
    return failed;
  }
  if (looksLikeUtf16(text)) {
    failed.warnings.push_back({0, "not 8-bit text (it holds zero bytes, as UTF-16 does); skipped"});
    return failed;
  }
  int truncatedAt = 0;
  if (truncated) {
    // Only whole lines count: drop the part of the last one.
    const std::size_t lastBreak = text.find_last_of("\r\n");
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    for (char c : text) truncatedAt += c == '\n';
  }
  std::string_view view(text);
  bool bom = false;
  if (startsWith(view, "\xEF\xBB\xBF")) {
    view.remove_prefix(3);  // an editor's UTF-8 mark; the lines after it are read as they stand
    bom = true;
  }
  ReportFileContents contents = readRunBlocks(view);
  if (bom) contents.warnings.insert(contents.warnings.begin(), {1, "starts with a UTF-8 byte order mark: report files are 8-bit text; read on as such"});
  if (truncated)
    contents.warnings.push_back({truncatedAt, "file is larger than " + std::to_string(sizeLimit >> 20) +
                                                  " MiB; read up to this line, the rest is ignored"});
  return contents;
}


}  // namespace reports
