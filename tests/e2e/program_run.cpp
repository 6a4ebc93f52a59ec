// Starting, watching and ending the binary under test.
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts a child process with a prepared environment, watches it by polling and turns its end into
// one number. The RunningProgram constructor forks and execs; running() is where an ended child is
// normally reaped, and waitForExit() and the destructor build on it. kill() reaps too, so both
// share pid_, status_ and reaped_: once reaped_ is set, the process number is not waited for or
// signalled again. runProgram() wraps one whole run, and the remaining functions prepare or read
// what a run uses: directories, displays and files.
extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The child's environment: the caller's, without a display (unless the run
// names one) and with the C
// locale, so the window runs offscreen and the header's date and time have
// one known format wherever the tests run.
std::vector<std::string> childEnvironment(const std::string& display, const std::string& qtPlatform) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // An inherited LC_ALL is dropped here too, so the one appended below is the only entry of that
    // name.
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
        name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0)
      continue;
    result.push_back(text);
  }
  if (!display.empty())
    result.push_back("DISPLAY=" + display);
  else
    result.push_back("QT_QPA_PLATFORM=" + qtPlatform);
  result.push_back("LC_ALL=C");
  return result;
}

// Runs in the child between fork and execve. It leaves through _exit, so the exit handlers and
// stream buffers copied from the parent stay untouched. 126 marks a failed preparation, 127 a
// failed execve. The descriptor made by dup2 does not inherit O_CLOEXEC, so it survives execve
// while the opened one closes.
void redirect(int target, const std::string& path, int flags) {
  const int fd = ::open(path.empty() ? "/dev/null" : path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
}

}  // namespace

const std::string& programPath() {
  static const std::string path = TILTYARD_PROGRAM;
  return path;
}

const std::string& programVersion() {
  static const std::string version = TILTYARD_VERSION;
  return version;
}

TemporaryDirectory::TemporaryDirectory() {
  // mkdtemp replaces the six X in place, so the string must be writable and is kept as the path
  // only afterwards.
  std::string pattern = (fs::temp_directory_path() / "tiltyard-e2e-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ::chmod(path_.c_str(), 0755);
}

TemporaryDirectory::~TemporaryDirectory() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryDirectory::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

RunningProgram::RunningProgram(const RunOptions& options) {
  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<std::string> args{options.executable};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  // The pointers refer into args, which must not grow or change from here until execve.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(options.display, options.qtPlatform);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Redirection comes before chdir and before root is given up: relative output paths count from
    // the caller's directory, and the files are opened with the caller's rights.
    redirect(STDIN_FILENO, "", O_RDONLY);
    redirect(STDOUT_FILENO, options.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(STDERR_FILENO, options.stderrPath, O_WRONLY | O_CREAT | O_TRUNC);
    if (::chdir(options.directory.c_str()) != 0) ::_exit(126);
    // Groups go first and the user last, because without root the process may no longer change its
    // groups.
    if (options.asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0))
      ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

RunningProgram::~RunningProgram() {
  if (running()) kill();
}

bool RunningProgram::running() {
  if (reaped_) return false;
  // With WNOHANG waitpid returns 0 while the child still runs; when it returns the pid, status_
  // holds how it ended.
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

int RunningProgram::waitForExit(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (running()) {
    // Checked after running(), so a child that has already ended gives its code even with a limit
    // of zero.
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A child ended by SIGKILL, signal 9, gives 137.
  return 128 + WTERMSIG(status_);
}

double RunningProgram::cpuSeconds() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold
  // blanks: state is field 3, utime 14 and stime 15.
  const std::size_t close = text.rfind(')');
  // The last parenthesis is sought because the name may contain one itself. A process already
  // reaped has no stat file, so the text is empty and the result 0.
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stoll(field);
    if (number == 15) stime = std::stoll(field);
  }
  // Both times are in clock ticks: 250 ticks at 100 per second are 2.5 seconds.
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void RunningProgram::kill() {
  if (reaped_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status_, 0);
  reaped_ = true;
}

// A server listens on the socket file or on the abstract socket of the
// same name; either one, or its lock file, means the number is taken.
bool displayServed(const std::string& number) {
  const std::string socketPath = "/tmp/.X11-unix/X" + number;
  if (fs::exists(socketPath) || fs::exists("/tmp/.X" + number + "-lock")) return true;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract name starts with a zero byte, so the path is copied one byte further on.
  socketPath.copy(address.sun_path + 1, socketPath.size());
  // Every byte within the length belongs to an abstract name, so trailing zeros must not be
  // counted. For number 150 the path has 19 characters, giving 2 + 1 + 19 = 22.
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketPath.size());
  const bool served = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
  ::close(fd);
  return served;
}

// Nothing is reserved: a second call returns the same number until a server has taken it.
std::string unusedDisplay(int from) {
  for (int number = from;; ++number)
    if (!displayServed(std::to_string(number))) return ":" + std::to_string(number);
}

int runProgram(const RunOptions& options, std::chrono::seconds limit) {
  RunningProgram program(options);
  const int code = program.waitForExit(limit);
  // After a timeout the child is still running; the destructor of program kills it on return.
  if (code == -1) ADD_FAILURE() << options.executable << " did not end within " << limit.count() << " s";
  return code;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> crLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // For "a\r\n\r\n" the breaks are found at 1 and 3, giving "a" and an empty line. An unfinished
    // last line is reported but not returned.
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF: " << bytes.substr(start);
      break;
    }
    std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos)
      ADD_FAILURE() << "a line break other than CR LF in: " << line;
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return lines;
}

}  // namespace e2e
