// The installed result sink.
#include "benchmark/result_sink.h"

namespace benchmark {
namespace {
BenchmarkResultSink* installedSink = nullptr;
}  // namespace

BenchmarkResultSink* installBenchmarkResultSink(BenchmarkResultSink* sink) {
  BenchmarkResultSink* previous = installedSink;
  installedSink = sink;
  return previous;
}

BenchmarkResultSink* benchmarkResultSink() { return installedSink; }

}  // namespace benchmark
