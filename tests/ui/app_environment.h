// One application object per test program, created before the first test
// and destroyed after the last. Errors that escape a handler are collected
// instead of opening the modal error box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"

namespace testsupport {

class AppEnvironment : public ::testing::Environment {
 public:
  // args[0] stands for the program path.
  explicit AppEnvironment(std::vector<std::string> args) : args_(std::move(args)) {}
  void SetUp() override;
  void TearDown() override;

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  std::unique_ptr<ui::Application> application_;
};

// Messages of the errors reported since the last call; clears the record.
std::vector<std::string> takeReportedErrors();
// Message boxes shown since the last call, as {text, caption}; clears the
// record.
struct ShownBox {
  std::string text, caption;
  bool operator==(const ShownBox&) const = default;
};
std::vector<ShownBox> takeShownBoxes();
// Puts the recording of boxes back after a test replaced it.
void recordShownBoxes();

}  // namespace testsupport
