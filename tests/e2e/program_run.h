// Runs the built tiltyard binary the way a user would from a shell: in a
// directory of its own as the current directory, without a display, with
// standard error kept in a file, optionally as an unprivileged user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// The binary under test and its version as it appears in the file names.
const std::string& programPath();
const std::string& programVersion();

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end. Readable and enterable by every user, so a
// run as an unprivileged user finds it and cannot write into it.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

struct RunOptions {
  std::string executable = programPath();
  std::vector<std::string> arguments;
  std::string directory;    // current directory of the run
  std::string stdoutPath;   // empty: /dev/null
  std::string stderrPath;   // empty: /dev/null
  bool asNobody = false;    // give up root for user and group 65534 first
  std::string display;      // not empty: DISPLAY, and no platform chosen
  std::string qtPlatform = "offscreen";  // QT_QPA_PLATFORM of a run without DISPLAY
};

// A started process; killed and reaped when it is dropped still running.
class RunningProgram {
 public:
  explicit RunningProgram(const RunOptions& options);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool running();
  // The exit code, or -1 when it did not end in time (it keeps running) or
  // ended by a signal (128 + signal number then).
  int waitForExit(std::chrono::seconds limit);
  // Processor time used so far, user and system together, in seconds.
  double cpuSeconds() const;
  void kill();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// The name of an X display nobody serves on this machine, from the given
// number upwards: ":150" when nothing listens there.
std::string unusedDisplay(int from);

// Runs to the end within the limit and returns the exit code (see above).
int runProgram(const RunOptions& options, std::chrono::seconds limit);

// Whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The CR LF separated lines of a report file's bytes. Fails the current
// test when a line break is anything but CR LF or the last line lacks one.
std::vector<std::string> crLfLines(const std::string& bytes);

}  // namespace e2e
