// The seam every stand-in goes through: the fallback when nothing is
// installed, the previous service back after each guard, guards nested.
#include "platform/install_seam.h"

#include <gtest/gtest.h>

#include "platform/performance_counter.h"

namespace {

struct Service {
  int id;
};

Service systemService{0};
constinit platform::InstallSeam<Service> withFallback{&systemService};
constinit platform::InstallSeam<Service> mayBeEmpty;

Service* installWithFallback(Service* s) { return withFallback.install(s); }
Service* installMayBeEmpty(Service* s) { return mayBeEmpty.install(s); }

TEST(InstallSeam, GuardsNestAndPutBackTheFallbackOrNothing) {
  Service a{1}, b{2};
  EXPECT_EQ(withFallback.installed(), &systemService);
  EXPECT_EQ(mayBeEmpty.installed(), nullptr);
  {
    platform::ScopedInstall<Service, installWithFallback> outer(a);
    platform::ScopedInstall<Service, installMayBeEmpty> alone(a);
    {
      platform::ScopedInstall<Service, installWithFallback> inner(b);
      EXPECT_EQ(withFallback.installed(), &b);
    }
    EXPECT_EQ(withFallback.installed(), &a);
    EXPECT_EQ(mayBeEmpty.installed(), &a);
    // Null puts the fallback back, and says what it replaced.
    EXPECT_EQ(withFallback.install(nullptr), &a);
    EXPECT_EQ(withFallback.installed(), &systemService);
    withFallback.install(&a);
  }
  EXPECT_EQ(withFallback.installed(), &systemService);
  EXPECT_EQ(mayBeEmpty.installed(), nullptr);
}

// The counter's seam keeps the system's counter behind an empty seam: what
// a test's guard puts back is the system's counter again.
class FixedCounter final : public platform::PerformanceCounter {
 public:
  bool read(std::int64_t& count) override {
    count = 42;
    return true;
  }
  bool frequency(std::int64_t& countsPerSecond) override {
    countsPerSecond = 1;
    return true;
  }
};

TEST(InstallSeam, TheCounterSeamReturnsToTheSystemCounter) {
  platform::PerformanceCounter& system = platform::performanceCounter();
  FixedCounter fixed;
  {
    platform::ScopedPerformanceCounter guard(fixed);
    std::int64_t count = 0;
    ASSERT_TRUE(platform::queryPerformanceCounter(count));
    EXPECT_EQ(count, 42);
    EXPECT_EQ(platform::installPerformanceCounter(nullptr), &fixed);
    EXPECT_EQ(&platform::performanceCounter(), &system);
    platform::installPerformanceCounter(&fixed);
  }
  EXPECT_EQ(&platform::performanceCounter(), &system);
}

}  // namespace
