// The pairs of references the three sub-benchmarks hand the candidate, in
// the order of one pass of their timed loops (both argument orders), for
// checks that must call a candidate exactly as the timing will.
#pragma once

#include <utility>
#include <vector>

namespace benchmark {

using ReferencePair = std::pair<const char*, const char*>;

// Requires the data sets built (the window builds them at start-up); raises
// platform::Exception "Benchmark data sets not built" otherwise.
std::vector<ReferencePair> timedPairs();

}  // namespace benchmark
