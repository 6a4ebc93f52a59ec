// The frequency measurement against a scripted performance counter.
#include <gtest/gtest.h>

#include <vector>

#include "fake_processor.h"
#include "platform/os_error.h"
#include "stepping_counter.h"
#include "sysinfo/SystemInfoUnit.h"

namespace {

class Frequency : public ::testing::Test {
 protected:
  Frequency() {
    ForgetFrequencyCPUForTesting();
    // The time-stamp counter runs 7 times as fast as the performance counter
    // and notes where the performance counter stood when it was read.
    fake.timeStampCounter = [this] {
      tscReadAt.push_back(counter.now);
      return 1000 + 7 * counter.now;
    };
  }
  ~Frequency() override {
    ForgetFrequencyCPUForTesting();
  }

  SteppingCounter counter{3579545, 1000};
  platform::ScopedPerformanceCounter installedCounter{counter};
  FakeProcessor fake;
  sysinfo::ScopedProcessor scoped{fake};
  std::vector<std::int64_t> tscReadAt;
};

TEST_F(Frequency, HalfSecondWarmUpThenQuarterSecondMeasurement) {
  const double hz = CalculateFrequencyCPU();
  // Warm-up from 1000 to the first read at or past 1000 + 1789772; the
  // measurement starts at the next read (1792000) and ends at the first read
  // at or past 1792000 + 894886.
  ASSERT_EQ(tscReadAt.size(), 2u);
  EXPECT_EQ(tscReadAt[0], 1792000);
  EXPECT_EQ(tscReadAt[1], 2687000);
  EXPECT_DOUBLE_EQ(hz, 7.0 * 3579545);
}

TEST_F(Frequency, MeasuredOncePerRun) {
  const double first = CalculateFrequencyCPU();
  const int reads = counter.reads;
  EXPECT_EQ(CalculateFrequencyCPU(), first);
  EXPECT_EQ(counter.reads, reads);
}

TEST_F(Frequency, CounterFailureRaisesAndIsRetriedNextTime) {
  counter.failReads = true;
  try {
    CalculateFrequencyCPU();
    FAIL() << "no exception";
  } catch (const platform::OsError& e) {
    EXPECT_EQ(e.code(), SteppingCounter::kReadErrorCode);
    EXPECT_EQ(e.what(), platform::osErrorMessage(SteppingCounter::kReadErrorCode));
  }
  counter.failReads = false;
  EXPECT_DOUBLE_EQ(CalculateFrequencyCPU(), 7.0 * 3579545);
}

TEST_F(Frequency, FrequencyFailureRaises) {
  counter.failFrequency = true;
  EXPECT_THROW(CalculateFrequencyCPU(), platform::OsError);
  EXPECT_EQ(counter.reads, 0);
}

// A stall inside the measurement window (a stopped process, a paused
// virtual machine) stretches both counts alike: the rate stays what it is.
TEST(FrequencyAfterAStall, StaysTheRateOfTheCounter) {
  for (std::int64_t stallMs : {0, 3600, 10000, 3600000}) {
    ForgetFrequencyCPUForTesting();
    // A nanosecond counter, as on Linux, and a 2793.04 MHz time-stamp counter.
    SteppingCounter counter{1000000000, 1000};
    double mhz = 0;
    {
      platform::ScopedPerformanceCounter installedCounter(counter);
      FakeProcessor fake;
      int tscReads = 0;
      fake.timeStampCounter = [&] {
        const std::int64_t tsc = counter.now * 279304 / 100000;
        if (tscReads++ == 0) counter.now += stallMs * 1000000;  // right after the first read
        return tsc;
      };
      sysinfo::ScopedProcessor scoped(fake);
      mhz = CalculateFrequencyCPU() / 1e6;
    }
    ForgetFrequencyCPUForTesting();
    EXPECT_NEAR(mhz, 2793.04, 0.005) << "stall of " << stallMs << " ms";
  }
}

}  // namespace
