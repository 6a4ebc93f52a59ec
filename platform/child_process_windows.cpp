// Child processes on Windows: CreateProcess with two anonymous pipes as the
// child's standard input and output, PeekNamedPipe for the time limit (an
// anonymous pipe has no waitable read), TerminateProcess to end it. Paths
// and arguments are in the ANSI code page, as main's arguments are.
#include "platform/child_process.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/os_error.h"

namespace platform {
namespace {

// One argument as the C runtime's command-line parser reads it back:
// quoted, with backslashes doubled where a quote follows them.
std::string quotedArgument(const std::string& argument) {
  // An empty argument needs the quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows the run. Before a quote, n of them become 2n
    // + 1, the last one escaping the quote: one backslash and a quote come out as three
    // backslashes and the quote.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

}  // namespace

std::string runningProgramPath() {
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A path that does not fit is cut and the full buffer size returned, so that value counts as
  // failure too.
  if (length == 0 || length >= sizeof path) throw OsError(static_cast<int>(GetLastError()));
  return std::string(path, length);
}

struct ChildProcess::System {
  HANDLE process = nullptr;
  HANDLE input = nullptr;   // the child's standard input, our writing end
  HANDLE output = nullptr;  // the child's standard output, our reading end
  bool ended = false;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : system_(std::make_unique<System>()) {
  // The flag applies to both ends of a pipe, so all four handles start out inheritable and the two
  // we keep lose it below.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr, childOutput = nullptr;
  if (!CreatePipe(&childInput, &system_->input, &inherited, 0)) throw OsError(static_cast<int>(GetLastError()));
  if (!CreatePipe(&system_->output, &childOutput, &inherited, 0)) {
    const DWORD error = GetLastError();
    CloseHandle(childInput);
    throw OsError(static_cast<int>(error));
  }
  // Our ends stay ours.
  SetHandleInformation(system_->input, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(system_->output, HANDLE_FLAG_INHERIT, 0);

  std::string commandLine = quotedArgument(program);
  for (const std::string& argument : arguments) commandLine += " " + quotedArgument(argument);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  const BOOL created = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
  // Read before the CloseHandle calls, which may change the last error.
  const DWORD error = GetLastError();
  CloseHandle(childInput);
  // With our copy of this writing end open, the pipe would not break when the child ends, and
  // readLine would report TimedOut instead of Ended.
  CloseHandle(childOutput);
  if (!created) {
    // The destructor does not run when the constructor throws.
    CloseHandle(system_->input);
    CloseHandle(system_->output);
    throw OsError(static_cast<int>(error));
  }
  CloseHandle(started.hThread);
  system_->process = started.hProcess;
}

ChildProcess::~ChildProcess() {
  terminate();
  if (system_->input) CloseHandle(system_->input);
  if (system_->output) CloseHandle(system_->output);
  if (system_->process) CloseHandle(system_->process);
}

bool ChildProcess::write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!WriteFile(system_->input, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
        written == 0)
      return false;
    done += written;
  }
  return true;
}

ChildProcess::Read ChildProcess::readLine(std::string& line, unsigned milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (takePendingLine(line)) return Read::Line;
    DWORD available = 0;
    // Fails when no writer is left. An unfinished last line stays in pending_ and is not handed
    // out.
    if (!PeekNamedPipe(system_->output, nullptr, 0, nullptr, &available, nullptr)) return Read::Ended;
    if (available == 0) {
      if (Clock::now() >= due) return Read::TimedOut;
      Sleep(2);
      continue;
    }
    char buffer[4096];
    DWORD n = 0;
    // Asks for no more than the peek found, so the read does not wait: 5000 waiting bytes come as
    // 4096 and then 904.
    if (!ReadFile(system_->output, buffer, available < sizeof buffer ? available : sizeof buffer, &n, nullptr) ||
        n == 0)
      return Read::Ended;
    pending_.append(buffer, n);
  }
}

void ChildProcess::terminate() {
  if (!system_->process || system_->ended) return;
  // The 1 becomes the child's exit code, which waitForEnd then reports. Termination may still be
  // under way when this call returns, hence the wait.
  TerminateProcess(system_->process, 1);
  waitForEnd();
}

std::string ChildProcess::waitForEnd() {
  if (!system_->process) return "not started";
  // Returns at once for a child that has ended, so calls may be repeated; the open process handle
  // keeps the exit code readable.
  WaitForSingleObject(system_->process, INFINITE);
  system_->ended = true;
  DWORD code = 0;
  GetExitCodeProcess(system_->process, &code);
  // An unhandled exception ends a process with the exception's code.
  if (code >= 0xC0000000u) {
    char text[32];
    std::snprintf(text, sizeof text, "exception %08lX", static_cast<unsigned long>(code));
    return text;
  }
  return "exit code " + std::to_string(code);
}

bool readLineFromParent(std::string& line) {
  line.clear();
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    char c;
    DWORD n = 0;
    // Reading one byte at a time takes nothing past the line break, so no rest has to be kept
    // between calls. Input that ends in mid-line gives false, with the partial text left in line.
    if (!ReadFile(input, &c, 1, &n, nullptr) || n == 0) return false;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line += c;
  }
}

bool writeToParent(const std::string& text) {
  static std::mutex writing;
  // Held across the loop so that a text written in several pieces is not mixed with another
  // thread's.
  const std::lock_guard<std::mutex> lock(writing);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!WriteFile(output, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
        written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace platform
