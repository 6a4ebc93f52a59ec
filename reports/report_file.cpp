// Appending run blocks to report files, and the run record kept beside each.
#include "reports/report_file.h"

#include "platform/exception.h"
#include "platform/locked_file.h"
#include "reports/report_file_texts.h"

namespace reports {
namespace {

// What a file's last line needs so that the next line starts on its own: a
// line cut short (a run killed half-way through its block, an editor that
// left no break) gets CR LF, a lone CR its LF. A last line ended by a bare LF
// already ends, as the readers take it.
std::string lineEndingMissing(const std::string& content, const char* ending) {
  if (content.empty() || content.back() == '\n') return {};
  if (content.back() == '\r' && ending[0] == '\r') return "\n";
  return ending;
}

}  // namespace

std::string recordFileName(const std::string& reportPath) {
  const std::size_t slash = reportPath.find_last_of('/');
  const std::size_t dot = reportPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return reportPath + ".jsonl";
  return reportPath.substr(0, dot) + ".jsonl";
}

std::string appendRunBlock(const std::string& reportPath, const std::vector<std::string>& block,
                           const std::string& recordLine) {
  // The lock on the report file serialises every writer of this report and
  // of its record; the old blocks are read under it and never rewritten.
  platform::LockedFile report(reportPath);
  report.append(lineEndingMissing(report.readAll(), "\r\n") + runBlockText(block));
  if (recordLine.empty()) return {};
  try {
    platform::LockedFile record(recordFileName(reportPath));
    record.append(lineEndingMissing(record.readAll(), "\n") + recordLine + "\n");
  } catch (const platform::Exception& e) {
    return e.what();
  }
  return {};
}

std::string checkRunBlockFiles(const std::string& reportPath) {
  platform::checkLockedFileOpens(reportPath);
  try {
    platform::checkLockedFileOpens(recordFileName(reportPath));
  } catch (const platform::Exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace reports
