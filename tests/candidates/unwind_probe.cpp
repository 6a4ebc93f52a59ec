// Calls every table entry on string pairs that take each candidate through
// its exits: equal and null references, a difference in the first word at
// each byte, later differences at each byte of a word and block, equal
// common parts of several lengths. unwind_check.py runs this under the
// debugger and unwinds from every instruction the candidates execute.
#include <cstdio>
#include <string>
#include <vector>

#include "candidates/candidate_table.h"
#include "platform/byte_string.h"

// Out of line, so the debugger must unwind through a known frame between a
// candidate and main.
[[gnu::noinline]] std::int32_t compareThroughSelected(const char* S1, const char* S2) {
  std::int32_t result = CompareStrFunction(S1, S2);
  asm volatile("" ::: "memory");  // no tail call: this frame stays on the stack
  return result;
}

int main() {
  using platform::ByteString;
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  std::vector<ByteString> strings;
  std::vector<std::pair<const char*, const char*>> pairs;
  auto keep = [&](std::string bytes) {
    strings.push_back(ByteString::fromBytes(bytes));
    return strings.back().ref();
  };
  strings.reserve(64);
  const char* whole = keep(text);
  pairs.push_back({whole, whole});
  pairs.push_back({nullptr, nullptr});
  pairs.push_back({nullptr, whole});
  pairs.push_back({whole, nullptr});
  for (std::size_t position : {0u, 1u, 2u, 3u, 5u, 10u, 19u, 27u, 38u}) {
    std::string other = text;
    other[position] = '~';
    const char* changed = keep(other);
    pairs.push_back({whole, changed});
    pairs.push_back({changed, whole});
  }
  for (std::size_t length : {1u, 2u, 3u, 4u, 7u, 8u, 16u, 17u, 33u}) {
    const char* prefix = keep(text.substr(0, length));
    pairs.push_back({whole, prefix});
    pairs.push_back({prefix, whole});
  }
  pairs.push_back({whole, keep(text)});

  long sum = 0;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable()) {
    CompareStrFunction = entry.function;
    for (const auto& [s1, s2] : pairs) sum += compareThroughSelected(s1, s2);
  }
  std::printf("%ld\n", sum);
  return 0;
}
