/*
 * Keeps one status line on a stream up to date during a long batch. The step calls build the text
 * through the static format functions, which touch no member state, and flush at once because the
 * line has no newline. The clock starts in the constructor, and the destructor erases the line so
 * that later output starts on an empty row.
 */
#include "workbench/batch_progress.h"

namespace workbench {
namespace {

std::string minutesAndSeconds(double seconds) {
  // Adding 0.5 before the cut rounds to the nearest second, so 59.6 prints as 1:00; minutes are
  // not folded into hours.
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

// At entry 4 of 10 after 30 seconds, three finished entries average 10 seconds, and the seven
// left, this one included, give 1:10.
std::string BatchProgress::format(const std::string& command, int done, int total,
                                  const std::string& name, double elapsedSeconds) {
  std::string line = command + ": " + std::to_string(done) + "/" + std::to_string(total) + " " +
                     name + ", " + minutesAndSeconds(elapsedSeconds) + " elapsed";
  // Entries before this one are finished; their average gives the estimate.
  if (done > 1)
    line += ", about " + minutesAndSeconds(elapsedSeconds / (done - 1) * (total - done + 1)) + " left";
  return line;
}

std::string BatchProgress::formatSweep(const std::string& command, int sweep, int total, double shareDone,
                                       double elapsedSeconds) {
  std::string line = command + ": sweep " + std::to_string(sweep) + "/" + std::to_string(total) + ", " +
                     std::to_string(static_cast<int>(shareDone * 100)) + " % done, " +
                     minutesAndSeconds(elapsedSeconds) + " elapsed";
  // A share of 0 would divide by zero. A quarter done after 30 seconds gives 30 / 0.25 * 0.75 =
  // 90, shown as 1:30.
  if (shareDone > 0 && shareDone < 1)
    line += ", about " + minutesAndSeconds(elapsedSeconds / shareDone * (1 - shareDone)) + " left";
  return line;
}

double BatchProgress::elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void BatchProgress::step(int done, const std::string& name) {
  if (!enabled_) return;
  std::fprintf(stream_, "\r\033[K%s", format(command_, done, total_, name, elapsed()).c_str());
  std::fflush(stream_);
}

void BatchProgress::sweepStep(int sweep, double shareDone) {
  // Called after every timed rerun: the line changes only when its figures do.
  const int percent = static_cast<int>(shareDone * 100);
  // shownPercent_ starts at -1, so the first call draws even at 0 %.
  if (!enabled_ || (percent == shownPercent_ && sweep == shownSweep_)) return;
  shownPercent_ = percent;
  shownSweep_ = sweep;
  std::fprintf(stream_, "\r\033[K%s", formatSweep(command_, sweep, total_, shareDone, elapsed()).c_str());
  std::fflush(stream_);
}

}  // namespace workbench
