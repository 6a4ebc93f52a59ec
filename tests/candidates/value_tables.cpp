#include "tests/candidates/value_tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/byte_string.h"
#include "platform/fault_guard.h"
#include "tests/candidates/guard_page.h"

namespace testsupport {

namespace {

std::string show(const std::optional<std::string>& s) {
  if (!s) return "null";
  std::string out = "'";
  for (unsigned char c : *s) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += "0123456789abcdef"[c >> 4];
      out += "0123456789abcdef"[c & 15];
    }
  }
  return out + "'";
}

// Holds a pair of references in one of the two storage kinds.
class StoredPair {
 public:
  StoredPair(const std::optional<std::string>& s1, const std::optional<std::string>& s2,
             bool junkPadding) {
    ref1_ = store(s1, junkPadding, heap1_, guarded1_);
    ref2_ = store(s2, junkPadding, heap2_, guarded2_);
  }
  const char* ref1() const { return ref1_; }
  const char* ref2() const { return ref2_; }

 private:
  static const char* store(const std::optional<std::string>& s, bool junkPadding,
                           platform::ByteString& heap, std::unique_ptr<GuardedString>& guarded) {
    if (!s || s->empty()) return nullptr;
    if (!junkPadding) {
      heap = platform::ByteString::fromBytes(*s);
      return heap.ref();
    }
    guarded = std::make_unique<GuardedString>(*s);
    return guarded->ref();
  }
  platform::ByteString heap1_, heap2_;
  std::unique_ptr<GuardedString> guarded1_, guarded2_;
  const char* ref1_;
  const char* ref2_;
};

std::int32_t call(TCompareStrFunction f, const char* s1, const char* s2) {
  return platform::guarded([&] { return f(s1, s2); });
}

}  // namespace

std::vector<candidates::CandidateEntry> copiesOf(std::string_view shortName) {
  std::vector<candidates::CandidateEntry> copies;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable()) {
    std::string_view name = entry.shownName;
    if (name.size() > 2 && name.substr(0, name.size() - 2) == shortName) copies.push_back(entry);
  }
  EXPECT_EQ(copies.size(), 4u) << shortName;
  return copies;
}

void expectValues(std::string_view shortName, std::span<const ValueCase> cases) {
  for (const candidates::CandidateEntry& copy : copiesOf(shortName)) {
    for (bool junk : {false, true}) {
      for (const ValueCase& c : cases) {
        StoredPair pair(c.s1, c.s2, junk);
        EXPECT_EQ(call(copy.function, pair.ref1(), pair.ref2()), c.expected)
            << copy.shownName << ": " << show(c.s1) << " vs " << show(c.s2)
            << (junk ? ", junk padding" : ", zero padding");
      }
    }
  }
}

void expectModelOnSweep(std::string_view shortName, const ValueModel& model) {
  static const std::string kPattern("a\0\xff" "b\x80" "c\x01" "d\x7f" "e\0f", 12);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t n1 = 0; n1 <= kPattern.size(); ++n1) {
    for (std::size_t n2 = 0; n2 <= kPattern.size(); ++n2) {
      const std::string s1 = kPattern.substr(0, n1);
      pairs.emplace_back(s1, kPattern.substr(0, n2));
      for (std::size_t p = 0; p < std::min(n1, n2); ++p) {
        for (unsigned char flip : {0x01, 0x80}) {
          std::string s2 = kPattern.substr(0, n2);
          s2[p] = static_cast<char>(s2[p] ^ flip);
          pairs.emplace_back(s1, s2);
          pairs.emplace_back(s2, s1);
        }
      }
    }
  }
  const auto copies = copiesOf(shortName);
  for (bool junk : {false, true}) {
    for (const auto& [a, b] : pairs) {
      const std::optional<std::string> s1 = a.empty() ? std::nullopt : std::optional(a);
      const std::optional<std::string> s2 = b.empty() ? std::nullopt : std::optional(b);
      StoredPair pair(s1, s2, junk);
      const std::int32_t expected =
          model(s1 ? &*s1 : nullptr, s2 ? &*s2 : nullptr, CompareStr(pair.ref1(), pair.ref2()));
      for (const candidates::CandidateEntry& copy : copies) {
        ASSERT_EQ(call(copy.function, pair.ref1(), pair.ref2()), expected)
            << copy.shownName << ": " << show(s1) << " vs " << show(s2)
            << (junk ? ", junk padding" : ", zero padding");
      }
    }
  }
}

}  // namespace testsupport
