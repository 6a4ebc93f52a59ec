// Started with V on the offscreen platform, where nobody can close a box: an
// error at start-up ends the process as an error in the batch does, with
// the message on standard error and exit code 1, and no run starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/performance_counter.h"
#include "tests/ui/app_environment.h"
#include "tests/workbench/posted_message_recorder.h"
#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/program_options.h"

namespace {

class NoFrequency final : public platform::PerformanceCounter {
 public:
  NoFrequency() { platform::installPerformanceCounter(this); }
  ~NoFrequency() override { platform::installPerformanceCounter(nullptr); }
  bool read(std::int64_t& count) override {
    count = 0;
    return true;
  }
  bool frequency(std::int64_t&) override { return false; }
};

// Standard error goes to a file while the object lives.
class CapturedStandardError {
 public:
  CapturedStandardError() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CapturedStandardError() {
    restore();
    std::fclose(file_);
  }
  std::string text() {
    restore();
    std::rewind(file_);
    std::string result;
    for (int c; (c = std::fgetc(file_)) != EOF;) result += static_cast<char>(c);
    return result;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

TEST(UnattendedStart, AFrequencyFailureEndsTheProcessWithTheMessageOnStandardError) {
  ui::Application& application = ui::Application::instance();
  ASSERT_TRUE(application.offscreen());
  PostedMessageRecorder recorder;
  NoFrequency counter;
  CapturedStandardError errors;
  TMainForm form(workbench::parseProgramOptions({"-V"}));
  EXPECT_EQ(errors.text(), "tiltyard: QueryPerformanceFrequency failed\n");
  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(application.run(form), 1);
  application.processMessages();
  EXPECT_TRUE(recorder.messages.empty()) << "a command-line run was posted";
}

}  // namespace
