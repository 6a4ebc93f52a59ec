// The installed result sink.
#include "benchmark/result_sink.h"

namespace {
BenchmarkResultSink* installedSink = nullptr;
}  // namespace

void setBenchmarkResultSink(BenchmarkResultSink* sink) { installedSink = sink; }

BenchmarkResultSink* benchmarkResultSink() { return installedSink; }
