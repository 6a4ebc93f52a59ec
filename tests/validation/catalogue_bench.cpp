// The catalogue's wall time for the baseline beside plain nested loops that
// make the same calls: each test's loops written again without a check, the
// strings built as the test builds them, every call of the candidate and of
// the reference routine that the test makes, and nothing else. The
// difference is the catalogue's own overhead. Beside them, the catalogue
// with every call through the promise guard of the checking process.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "candidates/CompareStr.h"
#include "platform/byte_string.h"
#include "validation/promise_guard.h"
#include "validation/runner.h"

using platform::ByteString;
using Clock = std::chrono::steady_clock;

namespace {

// The calls of the bare loops: the candidate alone, or the candidate and
// the reference on the same pair. The sum keeps every result alive.
struct Calls {
  std::int32_t sum = 0;
  // Both counts cover one pass over the loops; main divides the guard's extra time by the
  // candidate count.
  std::size_t candidate = 0, reference = 0;
  // The candidate goes through the function pointer, so whatever main has installed there is what
  // gets timed.
  void call(const char* a, const char* b) {
    sum += CompareStrFunction(a, b);
    ++candidate;
  }
  // Goes through call, so a pair counts once as candidate and once as reference; the reference is
  // called by name and never passes through the pointer.
  void both(const char* a, const char* b) {
    call(a, b);
    sum += CompareStr(a, b);
    ++reference;
  }
};

// The prefix comes first, then each value cut to one byte. The length is passed on explicitly, so
// a value of 0 is an ordinary byte and does not end the string.
ByteString bytes(std::initializer_list<int> values, std::string_view prefix = {}) {
  std::vector<char> b(prefix.begin(), prefix.end());
  for (int v : values) b.push_back(static_cast<char>(v));
  return ByteString::fromBytes(b.data(), b.size());
}

// A table of one- or two-byte strings, built before its loops as the tests
// build theirs.
struct Table {
  // One slot for every pair of byte values, so x and y must stay within 0 to 255. Slots outside
  // the constructor's ranges keep a default string, and a loop has to stay within the ranges its
  // table was built with.
  std::vector<ByteString> strings = std::vector<ByteString>(256 * 256);
  Table(std::string_view prefix, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) strings[x] = bytes({x}, prefix);
  }
  // The slot is x * 256 + y: x 80 and y 3 land in 80 * 256 + 3 = 20483. The two-argument operator
  // has to use the same formula.
  Table(std::string_view prefix, int x0, int x1, int y0, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) strings[x * 256 + y] = bytes({x, y}, prefix);
  }
  const char* operator()(int x) const { return strings[x].ref(); }
  const char* operator()(int x, int y) const { return strings[x * 256 + y].ref(); }
};

// The entries stand in the order of the test numbers, with tests 16 to 19 sharing one. Each
// closure builds its strings when it runs, so that work is timed in every repeat.
std::vector<std::function<void(Calls&)>> bareLoops() {
  std::vector<std::function<void(Calls&)>> all;
  all.push_back([](Calls& c) {  // 1
    const ByteString a = ByteString::fromBytes("A"), b = ByteString::fromBytes("B");
    c.call(nullptr, nullptr);
    c.call(a.ref(), nullptr);
    c.call(nullptr, a.ref());
    c.call(a.ref(), b.ref());
    c.call(b.ref(), a.ref());
    c.call(a.ref(), a.ref());
    // From "BB" up to nine times "I": eight calls, which with the six above make 14.
    for (int n = 2; n <= 9; ++n) {
      const ByteString s = ByteString::fromBytes(std::string(n, static_cast<char>('A' + n - 1)));
      c.call(s.ref(), s.ref());
    }
  });
  all.push_back([](Calls& c) {  // 2
    ByteString s1;
    for (int i = 1; i <= 10000; ++i) {
      s1.append('A');
      c.call(s1.ref(), nullptr);
      c.call(nullptr, s1.ref());
      c.call(s1.ref(), s1.ref());
    }
  });
  all.push_back([](Calls& c) {  // 3
    ByteString s2;
    for (int i1 = 1; i1 <= 100; ++i1) {
      s2.append('/');
      // Starts empty again for each length of s2, so every pair of lengths from 1 to 100 occurs:
      // 100 * 100 * 3 = 30000 calls.
      ByteString s1;
      for (int i2 = 1; i2 <= 100; ++i2) {
        s1.append('A');
        c.call(s1.ref(), s2.ref());
        c.call(s2.ref(), s1.ref());
        c.call(s1.ref(), s1.ref());
      }
    }
  });
  auto growing = [](std::string_view first, std::string_view second, bool front, bool reference) {
    // Captures by copy because the closure outlives this call's parameters; the views stay valid
    // because they are given string literals.
    return [=](Calls& c) {  // 4 to 7, 15
      ByteString s1 = ByteString::fromBytes(first), s2 = ByteString::fromBytes(second);
      for (int j1 = 1; j1 <= 1000; ++j1) {
        if (reference)
          c.both(s1.ref(), s2.ref());
        else
          c.call(s1.ref(), s2.ref());
        if (front) {
          // The new byte goes in front, so the strings share a growing prefix and differ only
          // behind it. The cast wraps: 256 becomes byte 0, 257 becomes 1.
          s1.prepend(static_cast<char>(j1));
          s2.prepend(static_cast<char>(j1));
        } else {
          s1.append(static_cast<char>(j1));
          s2.append(static_cast<char>(j1));
        }
      }
    };
  };
  all.push_back(growing("A", "A", false, false));
  all.push_back(growing("A", "B", true, false));
  all.push_back(growing("B", "A", true, false));
  all.push_back(growing("a", "A", true, true));
  all.push_back([](Calls& c) {  // 8
    // Two tables with the same contents, so that equal bytes are still compared as two separately
    // built strings.
    const Table first("", 0, 255), second("", 0, 255);
    for (int i1 = 0; i1 <= 255; ++i1)
      for (int i2 = 0; i2 <= 255; ++i2) c.both(first(i1), second(i2));
  });
  all.push_back([](Calls& c) {  // 9
    // The largest share of the calls: 156 * 255 * 255 pairs in both orders, 20,287,800 in all.
    const Table one("", 100, 255), two("", 1, 255, 1, 255);
    for (int i1 = 100; i1 <= 255; ++i1)
      for (int i2 = 1; i2 <= 255; ++i2)
        for (int i3 = 1; i3 <= 255; ++i3) {
          c.both(one(i1), two(i2, i3));
          c.both(two(i2, i3), one(i1));
        }
  });
  all.push_back([](Calls& c) {  // 10
    const Table two("", 80, 100, 0, 255), one("", 100, 255);
    for (int i1 = 80; i1 <= 100; ++i1)
      for (int i2 = 100; i2 <= 255; ++i2)
        for (int i3 = 0; i3 <= 255; ++i3) c.both(two(i1, i3), one(i2));
  });
  auto twoByTwo = [](std::string_view prefix, int a0, int a1, int b0, int b1, int c0, int c1,
                     int d0, int d1) {
    return [=](Calls& c) {  // 11, 12
      // The ranges interleave: a and c are the two bytes of the first string, b and d those of the
      // second.
      const Table first(prefix, a0, a1, c0, c1), second(prefix, b0, b1, d0, d1);
      for (int i1 = a0; i1 <= a1; ++i1)
        for (int i2 = b0; i2 <= b1; ++i2)
          for (int i3 = c0; i3 <= c1; ++i3)
            for (int i4 = d0; i4 <= d1; ++i4) c.both(first(i1, i3), second(i2, i4));
    };
  };
  all.push_back(twoByTwo("", 0, 25, 0, 25, 10, 100, 10, 100));
  all.push_back(twoByTwo("AaBaCcDdwwwwww", 10, 25, 10, 25, 40, 100, 20, 50));
  all.push_back([](Calls& c) {  // 13
    const ByteString a = ByteString::fromBytes("a"), b = ByteString::fromBytes("\\");
    c.both(a.ref(), b.ref());
  });
  all.push_back([](Calls& c) {  // 14
    char s1[] = "AaBaCcD?dwwwwww??";
    char s2[] = "AaBaCcDdwwwwww???";
    for (int i1 = 10; i1 <= 12; ++i1)
      for (int i2 = 11; i2 <= 13; ++i2)
        for (int i3 = 12; i3 <= 14; ++i3)
          for (int i4 = 20; i4 <= 25; ++i4)
            for (int i5 = 24; i5 <= 30; ++i5)
              for (int i6 = 30; i6 <= 35; ++i6) {
                // The first six bytes and the "D" agree, so byte 7 decides every pair: 10 to 12
                // here against "d" in s2. The bytes set behind it only vary the tails.
                s1[7] = static_cast<char>(i1);
                s1[15] = static_cast<char>(i3);
                s1[16] = static_cast<char>(i5);
                s2[14] = static_cast<char>(i2);
                s2[15] = static_cast<char>(i4);
                s2[16] = static_cast<char>(i6);
                // The explicit 17 leaves out the array's terminator.
                const ByteString a = ByteString::fromBytes(s1, 17), b = ByteString::fromBytes(s2, 17);
                c.both(a.ref(), b.ref());
              }
  });
  all.push_back(growing("aww", "Aq", true, false));
  all.push_back([](Calls& c) {  // 16 to 19
    auto zeroLength = [] {
      ByteString s = ByteString::fromBytes("zzzzzzzzzzzzzz");
      // Only the length word changes; the fourteen "z" stay behind it, so a routine that ignores
      // the length would read them.
      s.overwriteLengthWord(0);
      return s;
    };
    const ByteString z = ByteString::fromBytes("zzzzzzzzzzzzzz");
    const ByteString e1 = zeroLength(), e2 = zeroLength();
    c.call(e1.ref(), z.ref());
    c.call(e1.ref(), nullptr);
    c.call(nullptr, e1.ref());
    c.call(e1.ref(), e2.ref());
  });
  all.push_back([](Calls& c) {  // 20
    ByteString s1;
    for (int j1 = 1; j1 <= 1000; ++j1) {
      c.call(s1.ref(), s1.ref());
      s1.prepend(static_cast<char>(j1));
    }
  });
  auto registerLoop = [](int number) {
    return [=](Calls& c) {  // 21 to 23
      ByteString s1, s2;
      for (int j = 0; j <= 1000; ++j) {
        // Test 21 passes the same pointer twice, 22 and 23 a second string of their own.
        const char* b = number == 21 ? s1.ref() : s2.ref();
        if (number == 23)
          c.both(s1.ref(), b);
        else
          c.call(s1.ref(), b);
        s1.append(static_cast<char>(j));
        s2.append(static_cast<char>(j));
        // Since 0 % 17 is 0, the strings part right after the first call: at j 1 they are one and
        // two bytes long.
        if (number == 23 && j % 17 == 0) s2.append('k');
      }
    };
  };
  for (int n = 21; n <= 23; ++n) all.push_back(registerLoop(n));
  return all;
}

// A volatile write makes the sum observable, so the compiler cannot drop the reference calls'
// results as unused.
volatile std::int32_t sink;

}  // namespace

int main() {
  constexpr int kRepeats = 3;
  // Must come before the first run, as the catalogue calls its candidate through this pointer.
  CompareStrFunction = CompareStr;

  double catalogue = 1e9;
  for (int r = 0; r < kRepeats; ++r) {
    auto start = Clock::now();
    bool passed = validation::runValidationCatalogue().passed();
    catalogue = std::min(catalogue, std::chrono::duration<double>(Clock::now() - start).count());
    // The catalogue stops at its first failing test, so a failed run's time would cover only part
    // of the work.
    if (!passed) {
      std::puts("the baseline failed the catalogue");
      return 1;
    }
  }

  // The same catalogue with every call through the guard that the checking
  // process puts around a loaded routine: what the guard costs.
  double guardedCatalogue = 1e9;
  CompareStrFunction = validation::guardCallsOf(CompareStr);
  for (int r = 0; r < kRepeats; ++r) {
    auto start = Clock::now();
    bool passed = validation::runValidationCatalogue().passed();
    guardedCatalogue = std::min(guardedCatalogue, std::chrono::duration<double>(Clock::now() - start).count());
    if (!passed) {
      std::puts("the baseline failed the catalogue through the guard");
      return 1;
    }
  }
  // Without this the plain loops would be timed through the guard too.
  CompareStrFunction = CompareStr;

  // Like the catalogue, the loops run one after the other, and the whole is
  // timed; the fastest of the repeats counts for both.
  double bare = 1e9;
  std::size_t candidateCalls = 0, referenceCalls = 0;
  // Built once outside the timing, which creates the closures but none of their strings.
  const auto loops = bareLoops();
  for (int r = 0; r < kRepeats; ++r) {
    // Fresh counters for each repeat, so the totals printed are those of one pass, not of three.
    Calls calls;
    const auto start = Clock::now();
    for (const auto& loop : loops) loop(calls);
    bare = std::min(bare, std::chrono::duration<double>(Clock::now() - start).count());
    sink = calls.sum;
    candidateCalls = calls.candidate;
    referenceCalls = calls.reference;
  }

  std::printf("candidate calls        %zu\n", candidateCalls);
  std::printf("reference calls        %zu\n", referenceCalls);
  std::printf("catalogue, baseline    %.3f s\n", catalogue);
  // Seconds over one pass's calls, times 1e9: 0.27 s more over about 27.3 million calls is 9.9 ns.
  std::printf("catalogue, guarded     %.3f s (%.1f ns more per candidate call)\n", guardedCatalogue,
              1e9 * (guardedCatalogue - catalogue) / static_cast<double>(candidateCalls));
  std::printf("plain nested loops     %.3f s\n", bare);
  // Relative to the plain loops: 1.2 s against 1.0 s prints 20.0. Timing noise can make it
  // negative.
  std::printf("catalogue overhead     %.1f %% of the plain loops' time\n",
              100.0 * (catalogue - bare) / bare);
  return 0;
}
