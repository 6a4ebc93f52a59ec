// Tests 8 to 14: short strings of varying bytes against the reference's
// sign. The inner loops of tests 9 to 11 make most of the catalogue's calls,
// so every string they compare is built once per run into a table and the
// loops only look strings up. Each argument position has a table of its own,
// so equal contents still arrive under different references, as they would
// from strings built afresh.
#include <string_view>
#include <vector>

#include "validation/candidate_call.h"
#include "validation/catalogue.h"
#include "validation/catalogue_scratch.h"
#include "validation/catalogue_support.h"

using platform::ByteString;
using validation::callCandidate;
using validation::reportFailure;
using validation::sign;

namespace {

// prefix + byte a + byte b for every a in [aFirst, aLast] and b in
// [bFirst, bLast]; with an empty b range just prefix + byte a. The strings
// are kept in `storage`, a vector of the scratch.
class StringTable {
 public:
  StringTable(std::vector<ByteString>& storage, std::string_view prefix, int aFirst, int aLast,
              int bFirst = 0, int bLast = -1)
      : aFirst_(aFirst),
        bFirst_(bFirst),
        bCount_(bLast < bFirst ? 1 : bLast - bFirst + 1),
        strings_(storage) {
    std::vector<char> bytes(prefix.begin(), prefix.end());
    bytes.resize(prefix.size() + (bLast < bFirst ? 1 : 2));
    strings_.reserve(static_cast<std::size_t>(aLast - aFirst + 1) * bCount_);
    for (int a = aFirst; a <= aLast; ++a)
      for (int b = 0; b < bCount_; ++b) {
        bytes[prefix.size()] = static_cast<char>(a);
        if (bytes.size() > prefix.size() + 1)
          bytes[prefix.size() + 1] = static_cast<char>(bFirst + b);
        strings_.push_back(ByteString::fromBytes(bytes.data(), bytes.size()));
      }
  }

  const ByteString& operator()(int a, int b = 0) const {
    return strings_[static_cast<std::size_t>(a - aFirst_) * bCount_ + (b - bFirst_)];
  }

 private:
  int aFirst_, bFirst_, bCount_;
  std::vector<ByteString>& strings_;
};

// The check of tests 8 to 14: the candidate's sign is the reference's.
inline bool sameSignAsReference(const ByteString& S1, const ByteString& S2) {
  return sign(callCandidate(S1.ref(), S2.ref())) == sign(CompareStr(S1.ref(), S2.ref()));
}

}  // namespace

bool Validate8() {
  constexpr std::int32_t VALIDATENO = 8;
  validation::ScratchLease scratch;
  const StringTable first(scratch->first, "", 0, 255);
  const StringTable second(scratch->second, "", 0, 255);
  for (int I1 = 0; I1 <= 255; ++I1)
    for (int I2 = 0; I2 <= 255; ++I2) {
      const ByteString& S1 = first(I1);
      const ByteString& S2 = second(I2);
      if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
    }
  return true;
}

bool Validate9() {
  constexpr std::int32_t VALIDATENO = 9;
  validation::ScratchLease scratch;
  const StringTable oneByte(scratch->first, "", 100, 255);
  const StringTable twoBytes(scratch->second, "", 1, 255, 1, 255);
  for (int I1 = 100; I1 <= 255; ++I1)
    for (int I2 = 1; I2 <= 255; ++I2)
      for (int I3 = 1; I3 <= 255; ++I3) {
        const ByteString& S1 = oneByte(I1);
        const ByteString& S2 = twoBytes(I2, I3);
        if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
        if (!sameSignAsReference(S2, S1)) return reportFailure(VALIDATENO, S2, S1);
      }
  return true;
}

bool Validate10() {
  constexpr std::int32_t VALIDATENO = 10;
  validation::ScratchLease scratch;
  const StringTable twoBytes(scratch->first, "", 80, 100, 0, 255);
  const StringTable oneByte(scratch->second, "", 100, 255);
  for (int I1 = 80; I1 <= 100; ++I1)
    for (int I2 = 100; I2 <= 255; ++I2)
      for (int I3 = 0; I3 <= 255; ++I3) {
        const ByteString& S1 = twoBytes(I1, I3);
        const ByteString& S2 = oneByte(I2);
        if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
      }
  return true;
}

bool Validate11() {
  constexpr std::int32_t VALIDATENO = 11;
  validation::ScratchLease scratch;
  const StringTable first(scratch->first, "", 0, 25, 10, 100);
  const StringTable second(scratch->second, "", 0, 25, 10, 100);
  for (int I1 = 0; I1 <= 25; ++I1)
    for (int I2 = 0; I2 <= 25; ++I2)
      for (int I3 = 10; I3 <= 100; ++I3)
        for (int I4 = 10; I4 <= 100; ++I4) {
          const ByteString& S1 = first(I1, I3);
          const ByteString& S2 = second(I2, I4);
          if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
        }
  return true;
}

bool Validate12() {
  constexpr std::int32_t VALIDATENO = 12;
  constexpr std::string_view kCommon = "AaBaCcDdwwwwww";
  validation::ScratchLease scratch;
  const StringTable first(scratch->first, kCommon, 10, 25, 40, 100);
  const StringTable second(scratch->second, kCommon, 10, 25, 20, 50);
  for (int I1 = 10; I1 <= 25; ++I1)
    for (int I2 = 10; I2 <= 25; ++I2)
      for (int I3 = 40; I3 <= 100; ++I3)
        for (int I4 = 20; I4 <= 50; ++I4) {
          const ByteString& S1 = first(I1, I3);
          const ByteString& S2 = second(I2, I4);
          if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
        }
  return true;
}

bool Validate13() {
  constexpr std::int32_t VALIDATENO = 13;
  validation::ScratchLease scratch;
  const ByteString& S1 = scratch->S1 = ByteString::fromBytes("a");
  const ByteString& S2 = scratch->S2 = ByteString::fromBytes("\\");
  if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
  return true;
}

bool Validate14() {
  constexpr std::int32_t VALIDATENO = 14;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1;
  ByteString& S2 = scratch->S2;
  char s1[] = "AaBaCcD?dwwwwww??";
  char s2[] = "AaBaCcDdwwwwww???";
  for (int I1 = 10; I1 <= 12; ++I1)
    for (int I2 = 11; I2 <= 13; ++I2)
      for (int I3 = 12; I3 <= 14; ++I3)
        for (int I4 = 20; I4 <= 25; ++I4)
          for (int I5 = 24; I5 <= 30; ++I5)
            for (int I6 = 30; I6 <= 35; ++I6) {
              s1[7] = static_cast<char>(I1);
              s1[15] = static_cast<char>(I3);
              s1[16] = static_cast<char>(I5);
              s2[14] = static_cast<char>(I2);
              s2[15] = static_cast<char>(I4);
              s2[16] = static_cast<char>(I6);
              S1 = ByteString::fromBytes(s1, 17);
              S2 = ByteString::fromBytes(s2, 17);
              if (!sameSignAsReference(S1, S2)) return reportFailure(VALIDATENO, S1, S2);
            }
  return true;
}
