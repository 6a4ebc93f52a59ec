// The installed result sink.
#include "benchmark/result_sink.h"

namespace benchmark {
namespace {
constinit platform::InstallSeam<BenchmarkResultSink> seam;
}  // namespace

BenchmarkResultSink* installBenchmarkResultSink(BenchmarkResultSink* sink) { return seam.install(sink); }

BenchmarkResultSink* benchmarkResultSink() { return seam.installed(); }

}  // namespace benchmark
