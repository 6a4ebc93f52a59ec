// Runs the window as if started with the switch V on the offscreen platform.
#include "tests/ui/app_environment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppEnvironment({"tiltyard", "-V"}));
}  // namespace
