// The catalogue's wall time for the baseline beside the time of the bare
// calls it makes: the same candidate and reference calls on the same
// strings, prebuilt, in one flat loop without checks or string building.
// The difference is the catalogue's own overhead.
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
#include "validation/runner.h"

using platform::ByteString;
using Clock = std::chrono::steady_clock;

namespace {

using Pair = std::pair<const char*, const char*>;

// The calls of one test: every string they reference is kept alive here.
struct Workload {
  std::vector<ByteString> keep;
  std::vector<Pair> candidate;
  std::vector<Pair> reference;

  const char* hold(const ByteString& s) {
    keep.push_back(s);
    return s.ref();
  }
  void both(const char* a, const char* b) {
    candidate.emplace_back(a, b);
    reference.emplace_back(a, b);
  }
};

ByteString bytes(std::initializer_list<int> values, std::string_view prefix = {}) {
  std::vector<char> b(prefix.begin(), prefix.end());
  for (int v : values) b.push_back(static_cast<char>(v));
  return ByteString::fromBytes(b.data(), b.size());
}

std::vector<std::function<void(Workload&)>> builders() {
  std::vector<std::function<void(Workload&)>> all;
  all.push_back([](Workload& w) {  // 1
    const char* a = w.hold(ByteString::fromBytes("A"));
    const char* b = w.hold(ByteString::fromBytes("B"));
    w.candidate = {{nullptr, nullptr}, {a, nullptr}, {nullptr, a}, {a, b}, {b, a}, {a, a}};
    for (int n = 2; n <= 9; ++n) {
      const char* s = w.hold(ByteString::fromBytes(std::string(n, static_cast<char>('A' + n - 1))));
      w.candidate.emplace_back(s, s);
    }
  });
  all.push_back([](Workload& w) {  // 2
    ByteString s1;
    for (int i = 1; i <= 10000; ++i) {
      s1.append('A');
      const char* s = w.hold(s1);
      w.candidate.insert(w.candidate.end(), {{s, nullptr}, {nullptr, s}, {s, s}});
    }
  });
  all.push_back([](Workload& w) {  // 3
    ByteString s2;
    for (int i1 = 1; i1 <= 100; ++i1) {
      s2.append('/');
      const char* b = w.hold(s2);
      ByteString s1;
      for (int i2 = 1; i2 <= 100; ++i2) {
        s1.append('A');
        const char* a = w.hold(s1);
        w.candidate.insert(w.candidate.end(), {{a, b}, {b, a}, {a, a}});
      }
    }
  });
  auto growing = [](std::string_view first, std::string_view second, bool front, bool reference) {
    return [=](Workload& w) {  // 4 to 7, 15
      ByteString s1 = ByteString::fromBytes(first), s2 = ByteString::fromBytes(second);
      for (int j1 = 1; j1 <= 1000; ++j1) {
        const char* a = w.hold(s1);
        const char* b = w.hold(s2);
        w.candidate.emplace_back(a, b);
        if (reference) w.reference.emplace_back(a, b);
        if (front) {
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
  all.push_back([](Workload& w) {  // 8
    std::vector<const char*> first, second;
    for (int i = 0; i <= 255; ++i)
      first.push_back(w.hold(bytes({i}))), second.push_back(w.hold(bytes({i})));
    for (int i1 = 0; i1 <= 255; ++i1)
      for (int i2 = 0; i2 <= 255; ++i2) w.both(first[i1], second[i2]);
  });
  all.push_back([](Workload& w) {  // 9
    std::vector<const char*> one(256), two(256 * 256);
    for (int i = 100; i <= 255; ++i) one[i] = w.hold(bytes({i}));
    for (int i2 = 1; i2 <= 255; ++i2)
      for (int i3 = 1; i3 <= 255; ++i3) two[i2 * 256 + i3] = w.hold(bytes({i2, i3}));
    for (int i1 = 100; i1 <= 255; ++i1)
      for (int i2 = 1; i2 <= 255; ++i2)
        for (int i3 = 1; i3 <= 255; ++i3) {
          w.both(one[i1], two[i2 * 256 + i3]);
          w.both(two[i2 * 256 + i3], one[i1]);
        }
  });
  all.push_back([](Workload& w) {  // 10
    std::vector<const char*> one(256), two(256 * 256);
    for (int i = 100; i <= 255; ++i) one[i] = w.hold(bytes({i}));
    for (int i1 = 80; i1 <= 100; ++i1)
      for (int i3 = 0; i3 <= 255; ++i3) two[i1 * 256 + i3] = w.hold(bytes({i1, i3}));
    for (int i1 = 80; i1 <= 100; ++i1)
      for (int i2 = 100; i2 <= 255; ++i2)
        for (int i3 = 0; i3 <= 255; ++i3) w.both(two[i1 * 256 + i3], one[i2]);
  });
  auto twoByTwo = [](std::string_view prefix, int a0, int a1, int b0, int b1, int c0, int c1,
                     int d0, int d1) {
    return [=](Workload& w) {  // 11, 12
      std::vector<const char*> first(256 * 256), second(256 * 256);
      for (int x = a0; x <= a1; ++x)
        for (int y = c0; y <= c1; ++y) first[x * 256 + y] = w.hold(bytes({x, y}, prefix));
      for (int x = b0; x <= b1; ++x)
        for (int y = d0; y <= d1; ++y) second[x * 256 + y] = w.hold(bytes({x, y}, prefix));
      for (int i1 = a0; i1 <= a1; ++i1)
        for (int i2 = b0; i2 <= b1; ++i2)
          for (int i3 = c0; i3 <= c1; ++i3)
            for (int i4 = d0; i4 <= d1; ++i4) w.both(first[i1 * 256 + i3], second[i2 * 256 + i4]);
    };
  };
  all.push_back(twoByTwo("", 0, 25, 0, 25, 10, 100, 10, 100));
  all.push_back(twoByTwo("AaBaCcDdwwwwww", 10, 25, 10, 25, 40, 100, 20, 50));
  all.push_back([](Workload& w) {  // 13
    w.both(w.hold(ByteString::fromBytes("a")), w.hold(ByteString::fromBytes("\\")));
  });
  all.push_back([](Workload& w) {  // 14
    for (int i1 = 10; i1 <= 12; ++i1)
      for (int i2 = 11; i2 <= 13; ++i2)
        for (int i3 = 12; i3 <= 14; ++i3)
          for (int i4 = 20; i4 <= 25; ++i4)
            for (int i5 = 24; i5 <= 30; ++i5)
              for (int i6 = 30; i6 <= 35; ++i6)
                w.both(w.hold(bytes({i1, 'd', 'w', 'w', 'w', 'w', 'w', 'w', i3, i5}, "AaBaCcD")),
                       w.hold(bytes({i2, i4, i6}, "AaBaCcDdwwwwww")));
  });
  all.push_back(growing("aww", "Aq", true, false));
  auto zeroLength = [] {
    ByteString s = ByteString::fromBytes("zzzzzzzzzzzzzz");
    s.overwriteLengthWord(0);
    return s;
  };
  all.push_back([=](Workload& w) {  // 16 to 19
    const char* z = w.hold(ByteString::fromBytes("zzzzzzzzzzzzzz"));
    const char* e1 = w.hold(zeroLength());
    const char* e2 = w.hold(zeroLength());
    w.candidate = {{e1, z}, {e1, nullptr}, {nullptr, e1}, {e1, e2}};
  });
  all.push_back([](Workload& w) {  // 20
    ByteString s1;
    for (int j1 = 1; j1 <= 1000; ++j1) {
      const char* s = w.hold(s1);
      w.candidate.emplace_back(s, s);
      s1.prepend(static_cast<char>(j1));
    }
  });
  auto registerLoop = [](int number) {
    return [=](Workload& w) {  // 21 to 23
      ByteString s1, s2;
      for (int j = 0; j <= 1000; ++j) {
        const char* a = w.hold(s1);
        const char* b = number == 21 ? a : w.hold(s2);
        w.candidate.emplace_back(a, b);
        if (number == 23) w.reference.emplace_back(a, b);
        s1.append(static_cast<char>(j));
        s2.append(static_cast<char>(j));
        if (number == 23 && j % 17 == 0) s2.append('k');
      }
    };
  };
  for (int n = 21; n <= 23; ++n) all.push_back(registerLoop(n));
  return all;
}

volatile std::int32_t sink;

double secondsOfBareCalls(const Workload& w) {
  auto start = Clock::now();
  std::int32_t sum = 0;
  for (const Pair& p : w.candidate) sum += CompareStrFunction(p.first, p.second);
  for (const Pair& p : w.reference) sum += CompareStr(p.first, p.second);
  sink = sum;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  constexpr int kRepeats = 3;
  CompareStrFunction = CompareStr;

  double catalogue = 1e9;
  for (int r = 0; r < kRepeats; ++r) {
    auto start = Clock::now();
    bool passed = validation::runValidationCatalogue().passed();
    catalogue = std::min(catalogue, std::chrono::duration<double>(Clock::now() - start).count());
    if (!passed) {
      std::puts("the baseline failed the catalogue");
      return 1;
    }
  }

  double bare = 0;
  std::size_t candidateCalls = 0, referenceCalls = 0;
  for (const auto& build : builders()) {
    Workload w;
    build(w);
    candidateCalls += w.candidate.size();
    referenceCalls += w.reference.size();
    double best = 1e9;
    for (int r = 0; r < kRepeats; ++r) best = std::min(best, secondsOfBareCalls(w));
    bare += best;
  }

  std::printf("candidate calls        %zu\n", candidateCalls);
  std::printf("reference calls        %zu\n", referenceCalls);
  std::printf("catalogue, baseline    %.3f s\n", catalogue);
  std::printf("bare calls             %.3f s\n", bare);
  std::printf("catalogue overhead     %.1f %% of the calls' time\n",
              100.0 * (catalogue - bare) / bare);
  return 0;
}
