// The window library's tests run on one application without parameters.
#include "tests/ui/app_environment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppEnvironment({"ui_tests"}));
}  // namespace
