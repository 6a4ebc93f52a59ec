// Child processes on Linux: posix_spawn with one socket pair as the child's
// standard input and output (a socket, so that writing to a child that has
// died is an error and not SIGPIPE), poll for the time limit, SIGKILL to
// end it.
#include "platform/child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/os_error.h"

extern char** environ;

namespace platform {

// The length counts, because readlink writes no terminating zero after the path.
std::string runningProgramPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) throw OsError(errno);
  return std::string(path, static_cast<std::size_t>(length));
}

// After waitpid has collected the child, the system may give its pid to another process; reaped
// keeps terminate from signalling that one.
struct ChildProcess::System {
  pid_t pid = -1;
  int socket = -1;  // our end
  bool reaped = false;
  int status = 0;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : system_(std::make_unique<System>()) {
  int ends[2];
  // Close-on-exec keeps our end out of the child; holding a copy of it, the child would never see
  // the end of its input.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw OsError(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copies.
  posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawn returns the error number instead of setting errno, so the clean-up calls before
  // the check cannot disturb it.
  const int error = posix_spawn(&system_->pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While we held a copy of the child's end, recv would not report the end of the stream after the
  // child died.
  close(ends[1]);
  if (error != 0) {
    // A constructor that throws gets no destructor call, and System does not close its descriptor
    // itself.
    close(ends[0]);
    throw OsError(error);
  }
  system_->socket = ends[0];
}

ChildProcess::~ChildProcess() {
  terminate();
  if (system_->socket >= 0) close(system_->socket);
}

bool ChildProcess::write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = send(system_->socket, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

ChildProcess::Read ChildProcess::readLine(std::string& line, unsigned milliseconds) {
  using Clock = std::chrono::steady_clock;
  // Fixed once for the whole line, so bytes without a line break do not extend the limit: with 500
  // ms, a piece that comes after 200 leaves poll at most 300.
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // One recv may bring several lines; the first is returned now, the next by the following call
    // without touching the socket.
    if (takePendingLine(line)) return Read::Line;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
    if (left <= 0) return Read::TimedOut;
    pollfd watched{system_->socket, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Read::TimedOut;
    char buffer[4096];
    const ssize_t n = recv(system_->socket, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes mean the child's end is closed. What came after the last line break stays in
    // pending_ and is not handed out.
    if (n <= 0) return Read::Ended;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

void ChildProcess::terminate() {
  if (system_->pid < 0 || system_->reaped) return;
  kill(system_->pid, SIGKILL);
  waitForEnd();
}

std::string ChildProcess::waitForEnd() {
  if (system_->pid < 0) return "not started";
  // A child can be collected only once. Its status stays in system_, so later calls return the
  // same phrase without waiting.
  while (!system_->reaped) {
    if (waitpid(system_->pid, &system_->status, 0) == system_->pid) system_->reaped = true;
    else if (errno != EINTR) break;
  }
  const int status = system_->status;
  if (WIFSIGNALED(status)) {
    const char* name = strsignal(WTERMSIG(status));
    return "signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : std::string());
  }
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

bool readLineFromParent(std::string& line) {
  // One byte at a time: requests are short and few.
  line.clear();
  for (;;) {
    char c;
    const ssize_t n = read(0, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

bool writeToParent(const std::string& text) {
  // Held across the loop, since send may take only part of the text and another thread's text
  // could land in between.
  static std::mutex writing;
  const std::lock_guard<std::mutex> lock(writing);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = send(1, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == ENOTSOCK) {
      // Started by hand, with a terminal or a pipe for its output.
      const ssize_t w = ::write(1, text.data() + done, text.size() - done);
      if (w <= 0) return false;
      done += static_cast<std::size_t>(w);
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
