// The main window's tests run on one application without parameters. The
// window checks loaded routines in a child process of the running program,
// which here is this one: started so, it serves the checks instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/app_environment.h"
#include "validation/loaded_checks.h"

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  if (validation::isLoadedCheckProcess(parameters)) return validation::runLoadedCheckProcess(parameters);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new testsupport::AppEnvironment({"workbench_tests"}));
  return RUN_ALL_TESTS();
}
