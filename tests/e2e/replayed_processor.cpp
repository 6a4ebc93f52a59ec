// The test build of the program, tiltyard_replayed: the entry and every
// library of tiltyard, plus this one unit. Before the start-up probe runs it
// installs the recorded processor named by TILTYARD_REPLAYED_PROCESSOR, so
// the end-to-end tests can run the whole program on processors this machine
// is not. Its time-stamp counter runs at the recorded rate on the system's
// monotonic clock, the clock the performance counter reads, and stands
// still for the recording's stall right after its first read (the start of
// the frequency measurement), as a stopped process or a paused virtual
// machine would.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "sysinfo/processor.h"
#include "tests/sysinfo/recorded_processor.h"

namespace {

std::int64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class ReplayedProcessor {
 public:
  ReplayedProcessor() {
    const char* path = std::getenv("TILTYARD_REPLAYED_PROCESSOR");
    std::ifstream in(path ? path : "");
    if (!in) fail("TILTYARD_REPLAYED_PROCESSOR names no readable recording");
    std::ostringstream text;
    text << in.rdbuf();
    try {
      recording_ = replayRecording(text.str(), fake_);
    } catch (const std::exception& e) {
      fail(e.what());
    }
    fake_.timeStampCounter = [this] {
      const auto ticks = static_cast<std::int64_t>(
          static_cast<long double>(monotonicNanoseconds()) * recording_.mhz / 1000);
      if (reads_++ == 0 && recording_.stallMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(recording_.stallMs));
      return ticks;
    };
    sysinfo::installProcessor(&fake_);
  }
  ~ReplayedProcessor() { sysinfo::installProcessor(nullptr); }

 private:
  [[noreturn]] static void fail(const char* why) {
    std::fprintf(stderr, "tiltyard_replayed: %s\n", why);
    std::_Exit(2);
  }

  FakeProcessor fake_;
  Recording recording_;
  int reads_ = 0;  // only the window thread reads the counter
};

// Before every initialiser of default priority, the start-up probe among them.
[[gnu::init_priority(101)]] ReplayedProcessor replayed;

}  // namespace
