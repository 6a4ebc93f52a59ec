// Appending run blocks to report files, and the run record kept beside each.
#include "reports/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exception.h"
#include "platform/text_file.h"

namespace reports {

std::string recordFileName(const std::string& reportPath) {
  const std::size_t slash = reportPath.find_last_of('/');
  const std::size_t dot = reportPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return reportPath + ".jsonl";
  return reportPath.substr(0, dot) + ".jsonl";
}

void appendRunBlock(const std::string& reportPath, const std::vector<std::string>& block,
                    const std::string& recordLine) {
  std::vector<std::string> lines;
  if (platform::fileExists(reportPath)) lines = platform::loadTextLines(reportPath);
  lines.insert(lines.end(), block.begin(), block.end());
  platform::saveTextLines(reportPath, lines);
  if (recordLine.empty()) return;
  const std::string recordPath = recordFileName(reportPath);
  std::FILE* file = std::fopen(recordPath.c_str(), "ab");
  if (!file) throw platform::Exception("Cannot create file \"" + recordPath + "\". " + std::strerror(errno));
  const std::string text = recordLine + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written)
    throw platform::Exception("Cannot create file \"" + recordPath + "\". " + std::strerror(errno));
}

}  // namespace reports
