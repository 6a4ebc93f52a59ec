// Where the sub-benchmarks leave the candidate's last results: the window's
// three hidden edit boxes. The engine knows no window; the window installs
// itself as the sink.
#pragma once

#include <string>

#include "platform/install_seam.h"

namespace benchmark {

class BenchmarkResultSink {
 public:
  virtual ~BenchmarkResultSink() = default;
  virtual void setJ1Text(const std::string& text) = 0;
  virtual void setJ2Text(const std::string& text) = 0;
  virtual void setJ3Text(const std::string& text) = 0;
};

// Installs the sink (null removes it) and returns the one it replaces. The
// caller keeps ownership and puts the previous one back before destroying it.
BenchmarkResultSink* installBenchmarkResultSink(BenchmarkResultSink* sink);
// The sink in use; null (the start-up state) drops the results.
BenchmarkResultSink* benchmarkResultSink();

// Installs a sink for the lifetime of the object and puts back the previous
// one afterwards.
using ScopedBenchmarkResultSink = platform::ScopedInstall<BenchmarkResultSink, installBenchmarkResultSink>;

}  // namespace benchmark
