// A child process of our own, talked to in lines: its arguments arrive as
// they were given (blanks, quotes and backslashes included), its lines come
// back in order, silence runs into the time limit, and how it ended is said.
// The child is this test program, started with a first argument that makes
// it the child instead of running the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"

namespace {

constexpr char kChildOption[] = "--child-process-test-child";

// The child: says each argument in a line, then answers each line it
// reads with "echo <line>" until "quiet" (sleeps) or "exit <code>".
int runChild(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) platform::writeToParent(std::string("argument ") + argv[i] + "\n");
  std::string line;
  while (platform::readLineFromParent(line)) {
    if (line == "quiet") std::this_thread::sleep_for(std::chrono::seconds(30));
    if (line.rfind("exit ", 0) == 0) return std::stoi(line.substr(5));
    platform::writeToParent("echo " + line + "\n");
  }
  return 0;
}

using Read = platform::ChildProcess::Read;

std::string nextLine(platform::ChildProcess& child) {
  std::string line;
  EXPECT_EQ(child.readLine(line, 20000), Read::Line);
  return line;
}

TEST(ChildProcess, ArgumentsAndLinesGoThroughAsTheyStandAndTheEndIsSaid) {
  const std::vector<std::string> arguments = {"plain", "with blank", "a \"quote\"", "back\\slash\\", "C:\\dir x\\"};
  std::vector<std::string> given = {kChildOption};
  given.insert(given.end(), arguments.begin(), arguments.end());
  platform::ChildProcess child(platform::runningProgramPath(), given);
  for (const std::string& argument : arguments) EXPECT_EQ(nextLine(child), "argument " + argument);
  ASSERT_TRUE(child.write("one\ntwo\n"));
  EXPECT_EQ(nextLine(child), "echo one");
  EXPECT_EQ(nextLine(child), "echo two");
  ASSERT_TRUE(child.write("exit 3\n"));
  std::string line;
  EXPECT_EQ(child.readLine(line, 20000), Read::Ended);
  EXPECT_EQ(child.waitForEnd(), "exit code 3");
  // Writing to a child that is gone is an answer, not the end of us.
  EXPECT_FALSE(child.write(std::string(1 << 20, 'x')));
}

TEST(ChildProcess, SilenceRunsIntoTheLimitAndTheChildCanBeEnded) {
  platform::ChildProcess child(platform::runningProgramPath(), {kChildOption});
  ASSERT_TRUE(child.write("quiet\n"));
  std::string line;
  EXPECT_EQ(child.readLine(line, 200), Read::TimedOut);
  child.terminate();
  EXPECT_NE(child.waitForEnd(), "exit code 0");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kChildOption) return runChild(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
