// What the two systems' child processes share: cutting the lines out of what
// has been read from the child.
#include "platform/child_process.h"

namespace platform {

bool ChildProcess::takePendingLine(std::string& line) {
  const std::size_t end = pending_.find('\n');
  if (end == std::string::npos) return false;
  line = pending_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pending_.erase(0, end + 1);
  return true;
}

}  // namespace platform
