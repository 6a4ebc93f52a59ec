/*
 * Builds string pairs in several memory layouts and compares what the copies of an algorithm
 * return for them with a model's value. The sweep generates the pairs, stores each one under every
 * padding, takes the baseline from CompareStr on the stored references, and passes it to the model
 * for the expected value. Each copy then runs on those same references under the fault guard.
 * References point into storage owned by the pair object, so they are valid only while it lives.
 */
#include "tests/candidates/value_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/fault_guard.h"

namespace testsupport {

// One call to store fills just one of these members, chosen by the padding; the others stay empty.
struct StoredPair::Storage {
  platform::ByteString heap;
  // Header (reference count, length), characters, zero byte, padding.
  std::vector<std::uint32_t> words;
  std::unique_ptr<GuardedString> guarded;
};

StoredPair::StoredPair(std::optional<std::string_view> s1, std::optional<std::string_view> s2,
                       Padding padding)
    : storage1_(std::make_unique<Storage>()), storage2_(std::make_unique<Storage>()) {
  ref1_ = store(s1, padding, *storage1_);
  ref2_ = store(s2, padding, *storage2_);
}

// Defined here because destroying the unique_ptr members needs the complete Storage type, which
// the header only declares.
StoredPair::~StoredPair() = default;

const char* StoredPair::store(std::optional<std::string_view> s, Padding padding, Storage& storage) {
  if (!s || s->empty()) return nullptr;
  switch (padding) {
    case Padding::Zeros:
      storage.heap = platform::ByteString::fromBytes(*s);
      return storage.heap.ref();
    case Padding::JunkThenGuardPage:
      storage.guarded = std::make_unique<GuardedString>(*s);
      return storage.guarded->ref();
    case Padding::HighJunk:
    case Padding::MidJunk: {
      // Two header words, then the characters and zero byte rounded up to whole words: 3
      // characters take 3 words in all, 4 characters take 4.
      storage.words.assign(2 + (s->size() + 1 + 3) / 4, 0);
      auto* base = reinterpret_cast<unsigned char*>(storage.words.data());
      const std::int32_t header[2] = {1, static_cast<std::int32_t>(s->size())};
      std::memcpy(base, header, sizeof header);
      std::memcpy(base + 8, s->data(), s->size());
      // Fills from the zero byte's place to the end, so the zero must be written afterwards. With
      // 5 characters this covers 3 bytes, of which 2 remain junk.
      std::memset(base + 8 + s->size(), padding == Padding::HighJunk ? 0xFF : 0x5A,
                  storage.words.size() * 4 - 8 - s->size());
      base[8 + s->size()] = 0;
      return reinterpret_cast<const char*>(base + 8);
    }
  }
  return nullptr;
}

const char* describe(Padding padding) {
  switch (padding) {
    case Padding::Zeros: return "zero padding";
    case Padding::HighJunk: return "padding 0xFF";
    case Padding::MidJunk: return "padding 0x5A";
    case Padding::JunkThenGuardPage: return "junk padding, then a guard page";
  }
  return "";
}

std::string show(std::optional<std::string_view> s) {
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

std::int32_t guardedCall(TCompareStrFunction f, const char* s1, const char* s2) {
  return platform::guarded([&] { return f(s1, s2); });
}

std::vector<candidates::CandidateEntry> copiesOf(std::string_view shortName) {
  std::vector<candidates::CandidateEntry> copies;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable()) {
    std::string_view name = entry.shownName;
    // The size check keeps the subtraction from wrapping around on very short names.
    if (name.size() > 2 && name.substr(0, name.size() - 2) == shortName) copies.push_back(entry);
  }
  EXPECT_EQ(copies.size(), 4u) << shortName;
  return copies;
}

void expectModelOnSweep(std::string_view shortName, const ValueModel& model) {
  // The explicit length keeps the embedded zeros, and the split literals stop a hex escape from
  // absorbing the letter after it.
  static const std::string kPattern("a\0\xff" "b\x80" "c\x01" "d\x7f" "e\0f", 12);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t n1 = 0; n1 <= kPattern.size(); ++n1) {
    for (std::size_t n2 = 0; n2 <= kPattern.size(); ++n2) {
      const std::string s1 = kPattern.substr(0, n1);
      pairs.emplace_back(s1, kPattern.substr(0, n2));
      for (std::size_t p = 0; p < std::min(n1, n2); ++p) {
        // 0x01 makes a small change, while 0x80 moves a byte across 127, where signed and unsigned
        // order disagree: 'a' (0x61) becomes 0xE1.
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
  for (Padding padding : kPaddings) {
    for (const auto& [a, b] : pairs) {
      using Text = std::optional<std::string_view>;
      const Text s1 = a.empty() ? Text() : Text(a), s2 = b.empty() ? Text() : Text(b);
      StoredPair pair(s1, s2, padding);
      const std::int32_t expected =
          model(s1 ? &a : nullptr, s2 ? &b : nullptr, CompareStr(pair.ref1(), pair.ref2()));
      for (const candidates::CandidateEntry& copy : copies) {
        // A mismatch leaves the whole sweep, so only the first one is reported for an algorithm.
        ASSERT_EQ(guardedCall(copy.function, pair.ref1(), pair.ref2()), expected)
            << copy.shownName << ": " << show(s1) << " vs " << show(s2) << ", " << describe(padding);
      }
    }
  }
}

}  // namespace testsupport
