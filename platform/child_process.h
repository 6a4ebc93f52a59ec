// A program of our own started as a child process that talks to us in
// lines: we write to its standard input and read its standard output, with
// a time limit on every read; its standard error is ours. For work that may
// take the process it runs in down with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The file of the running program, to start it again as a child.
std::string runningProgramPath();

class ChildProcess {
 public:
  // Starts program with the arguments (no shell: each is passed as it
  // stands). Throws OsError when the system cannot start it.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Ends the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes text (a line with its line break) to the child's standard input;
  // false when the child no longer reads it.
  bool write(const std::string& text);

  enum class Read { Line, Ended, TimedOut };
  // The next line of the child's standard output, without its line break.
  // Ended: the child closed its output (it ended) before a whole line came.
  // TimedOut: nothing for `milliseconds`; the child goes on running.
  Read readLine(std::string& line, unsigned milliseconds);

  // Ends the child at once, if it still runs, and waits for it.
  void terminate();
  // Waits for the child to end and says how it ended, as a short phrase:
  // "exit code 3", "signal 6 (Aborted)", "exception C0000005".
  std::string waitForEnd();

 private:
  struct System;
  std::unique_ptr<System> system_;
  std::string pending_;  // read beyond the last line handed out
  // Moves the first whole line out of pending_, without its line break (a
  // CR before it too); false while no line break has come.
  bool takePendingLine(std::string& line);
};

// The child's side: its standard input and output as the parent's lines,
// unbuffered, with the system's calls (no C stream in between, so nothing
// waits in a buffer when the child dies).
// The next line from the parent, without its line break; false at the end.
bool readLineFromParent(std::string& line);
// Writes text whole; safe from several threads at once.
bool writeToParent(const std::string& text);

}  // namespace platform
