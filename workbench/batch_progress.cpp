#include "workbench/batch_progress.h"

namespace workbench {
namespace {

std::string minutesAndSeconds(double seconds) {
  long whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

BatchProgress::BatchProgress(std::FILE* stream, bool enabled, std::string command, int total)
    : stream_(stream),
      enabled_(enabled && stream),
      command_(std::move(command)),
      total_(total),
      start_(std::chrono::steady_clock::now()) {}

BatchProgress::~BatchProgress() {
  if (enabled_) {
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
  }
}

std::string BatchProgress::format(const std::string& command, int done, int total,
                                  const std::string& name, double elapsedSeconds) {
  std::string line = command + ": " + std::to_string(done) + "/" + std::to_string(total) + " " +
                     name + ", " + minutesAndSeconds(elapsedSeconds) + " elapsed";
  // Entries before this one are finished; their average gives the estimate.
  if (done > 1)
    line += ", about " + minutesAndSeconds(elapsedSeconds / (done - 1) * (total - done + 1)) + " left";
  return line;
}

void BatchProgress::step(int done, const std::string& name) {
  if (!enabled_) return;
  double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::fprintf(stream_, "\r\033[K%s", format(command_, done, total_, name, elapsed).c_str());
  std::fflush(stream_);
}

}  // namespace workbench
