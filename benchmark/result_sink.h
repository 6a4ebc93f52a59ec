// Where the sub-benchmarks leave the candidate's last results: the window's
// three hidden edit boxes. The engine knows no window; the window installs
// itself as the sink.
#pragma once

#include <string>

class BenchmarkResultSink {
 public:
  virtual ~BenchmarkResultSink() = default;
  virtual void setJ1Text(const std::string& text) = 0;
  virtual void setJ2Text(const std::string& text) = 0;
  virtual void setJ3Text(const std::string& text) = 0;
};

// The sink in use; null (the start-up state) drops the results.
void setBenchmarkResultSink(BenchmarkResultSink* sink);
BenchmarkResultSink* benchmarkResultSink();
