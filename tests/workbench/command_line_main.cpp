// Runs the window as if started with one parameter that is no switch.
#include "tests/ui/app_environment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppEnvironment({"tiltyard", "report"}));
}  // namespace
