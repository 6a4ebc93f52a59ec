// The binary on a real X display: a virtual X server with a window manager,
// as on a desktop. Command-line mode shows a painted window while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/program_run.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string commandOutput(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

// The mean brightness of the whole screen, 0 (black) to 1 (white); negative
// when it cannot be read.
double screenBrightness(const std::string& display, const std::string& savedAs) {
  const std::string output = commandOutput("import -display " + display + " -window root " + savedAs +
                                           " && convert " + savedAs +
                                           " -colorspace gray -format '%[fx:mean]' info: 2>/dev/null");
  try {
    return std::stod(output);
  } catch (...) {
    return -1;
  }
}

TEST(DisplayRun, UnderAWindowManagerTheWindowIsPaintedWhileTheRunGoesOn) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/import", "/usr/bin/convert"})
    if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed";
  TemporaryDirectory directory;
  const std::string display = unusedDisplay(160);

  // A black root window: whatever is bright on the screen is the tool's.
  RunOptions server;
  server.executable = "/usr/bin/Xvfb";
  server.arguments = {display, "-screen", "0", "1280x800x24", "-br", "-nolisten", "tcp"};
  server.directory = directory.path();
  RunningProgram xvfb(server);
  const auto serverDeadline = std::chrono::steady_clock::now() + 20s;
  while (!fs::exists("/tmp/.X11-unix/X" + display.substr(1)) &&
         std::chrono::steady_clock::now() < serverDeadline)
    std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(xvfb.running()) << "Xvfb did not start on " << display;

  RunOptions manager;
  manager.executable = "/usr/bin/openbox";
  manager.directory = directory.path();
  manager.display = display;
  RunningProgram openbox(manager);
  std::this_thread::sleep_for(2s);  // until it manages the screen
  ASSERT_TRUE(openbox.running());

  RunOptions run;
  run.arguments = {"-V"};
  run.directory = directory.path();
  run.display = display;
  RunningProgram tiltyard(run);
  // The run takes much longer than this; a window left black stays black
  // until its end.
  const std::string screenshot = directory.path() + ".png";
  double brightness = -1;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (tiltyard.running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1s);
    brightness = screenBrightness(display, screenshot);
    if (brightness > 0.25) break;
  }
  EXPECT_TRUE(tiltyard.running()) << "ended before it was seen";
  EXPECT_GT(brightness, 0.25) << "the window stayed dark; see " << screenshot;
  if (brightness > 0.25) fs::remove(screenshot);
}

}  // namespace
}  // namespace e2e
