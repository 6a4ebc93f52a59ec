// The three data sets: the exact shape every machine must time.
#include "benchmark/data_sets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/benchmark/test_support.h"

namespace {

using platform::ByteString;

class DataSets : public testing::Test {
 protected:
  void SetUp() override { testsupport::buildDataSets(); }
};

// The view carries its length, so comparisons go past zero bytes; set 2 has one as early as its
// second byte.
std::string_view text(const ByteString& s) { return s.bytes(); }

// Set 1 as its table gives it; bytes above 127 are written as escapes.
const char* const kSet1Texts[SUBBENCH1STRARRAYSIZE] = {
    nullptr,
    "S",
    "XY",
    "ABC",
    "DEFG",
    "DEFGH",
    "ADEFGH",
    "ADEFGHI",
    "SWERfghy",
    "aqwedfgykj",
    "aqwedhhdsfj",
    "dddddddddddd",
    "dddddddddddda",
    "DDDDDDDDDDDDyy",
    "xDDDDDDDDDDDDjk",
    "123456789asdfgwe",
    "123456789asdfgert",
    "123456789asdfguiop",
    "12345678awsdfhjWERT",
    "abcdefghijdrtyuiPOIY",
    "ABCDEFGHIJQWERTY,.-\xA8+0",
    "ABCDEFjGHIJQWERTY,.-\xA8+0",
    "ABCDEFjGHiIJQWERTY,.-\xA8+0",
    "ABCDEFjGHiIJQWERTY,.-\xA8+0u",
    "AhBCDEFjGHiIJQWERTY,.-\xA8+0u",
    "aAaAaAaAaAaAaAaAaAaAaAaAaAa",
    "AaAaAaAaAaAaAaAaAaAaAaAaAaA",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "abcdefghijklmnopqrstuvxyz1234",
    "ABCDEFGHIJKLMNOPQRSTUVXYZ1234",
    "pokijuhytgfredswqazxbghuithdlm",
    "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF",
    "qWsedRtfGGyuHjikNbvGt567Cde\"#)(",
    "SWErff677))0+08751\xA7qawrvnmd.-*\xA8,",
    "hdw3r6fkjg-.eoa8u633szwq1edcvythb",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    "ssssssssssssssssssssssssssssssssss",
    "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs",
    "sSsssssSssssSSSSSssSSssSssSSssssSs",
    "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
    "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu",
    "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy",
    "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;\xA8^",
    "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb",
    "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh",
    "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp",
    "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP",
    "drtGHYUJikloP!\"#456778890?=)(/&%\xA4##\"\"!vdfgrtyw",
    "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
};

TEST_F(DataSets, Set1HoldsTheExactTextsWithTheirLengthsAndFewHighBytes) {
  // Entry 0 is the empty string, held as a null reference, so its length is 0 and the table of
  // texts has a null pointer there.
  constexpr int kLengths[SUBBENCH1STRARRAYSIZE] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17,
      18, 19, 20, 22, 23, 24, 25, 26, 27, 27, 28, 28, 29, 29, 30, 30, 31,
      32, 33, 34, 34, 34, 34, 34, 34, 34, 36, 37, 38, 39, 42, 46, 51};
  // {entry, 1-based position, byte}: every byte above 127 in the set.
  const std::set<std::vector<int>> kHighBytes = {
      {20, 20, 168}, {21, 21, 168}, {22, 22, 168}, {23, 22, 168}, {24, 23, 168},
      {34, 19, 167}, {34, 31, 168}, {43, 35, 168}, {48, 33, 164}};

  // Has to stop the test on failure, since the loop below indexes the array up to this size.
  ASSERT_EQ(SubBench1StringArray.size(), SUBBENCH1STRARRAYSIZE);
  EXPECT_EQ(SubBench1StringArray[0].ref(), nullptr);
  std::set<std::vector<int>> highBytes;
  for (std::size_t i = 0; i < SUBBENCH1STRARRAYSIZE; ++i) {
    const ByteString& s = SubBench1StringArray[i];
    EXPECT_EQ(s.length(), kLengths[i]) << "entry " << i;
    // Entry 0 has no text to compare with, and a string view must not be made from a null pointer.
    if (kSet1Texts[i]) {
      EXPECT_EQ(text(s), kSet1Texts[i]) << "entry " << i;
    }
    // The table counts positions from 1 and s[p] from 0, hence p + 1: entry 20 has its byte 168 at
    // index 19, position 20.
    for (int p = 0; p < s.length(); ++p)
      if (s[p] > 127) highBytes.insert({static_cast<int>(i), p + 1, s[p]});
  }
  // Comparing whole sets fails on a high byte that is missing and equally on one that was not
  // expected.
  EXPECT_EQ(highBytes, kHighBytes);
}

// Entry k has k bytes and extends entry k - 1 by one. The longest entry therefore contains all the
// others, and checking the generator's bytes in it covers the set.
TEST_F(DataSets, Set2IsAChainOfPrefixesFromTheGeneratorsFirstDraws) {
  ASSERT_EQ(SubBench2StringArray.size(), SUBBENCH2STRARRAYSIZE);
  EXPECT_EQ(SubBench2StringArray[0].ref(), nullptr);
  EXPECT_EQ(text(SubBench2StringArray[1]), "S");
  // The explicit length keeps the zero byte, which would otherwise end the literal. That zero is
  // the generator's first draw.
  EXPECT_EQ(text(SubBench2StringArray[2]), std::string_view("S\0", 2));
  for (std::size_t k = 1; k < SUBBENCH2STRARRAYSIZE; ++k) {
    // Stops at the first wrong length, because the prefix check and the indexing of the longest
    // entry below rely on it.
    ASSERT_EQ(SubBench2StringArray[k].length(), static_cast<int>(k));
    // Entry 1 follows the null entry, so there is no prefix worth comparing.
    if (k > 1) {
      EXPECT_EQ(text(SubBench2StringArray[k]).substr(0, k - 1), text(SubBench2StringArray[k - 1]))
          << "entry " << k - 1 << " is not a prefix of entry " << k;
    }
  }
  // Index 0 holds the fixed "S" and draw d sits at index d, which makes 254 draws in 255 bytes.
  const ByteString& longest = SubBench2StringArray[255];
  const int kFirstDraws[] = {0, 8, 219, 51, 69, 171, 81, 41, 94, 108, 20, 121};
  for (int d = 0; d < 12; ++d) EXPECT_EQ(longest[1 + d], kFirstDraws[d]) << "draw " << d + 1;
  // The last three draws: they catch a generator that agrees at the start and departs later.
  EXPECT_EQ(longest[252], 197);
  EXPECT_EQ(longest[253], 68);
  EXPECT_EQ(longest[254], 75);
}

// Texts that repeat within set 3 must still be separate blocks. If two entries shared one, a
// candidate that first compares the pointers would return early and be timed for less work.
TEST_F(DataSets, EveryEntryHasHeapStorageOfItsOwn) {
  std::set<const char*> refs;
  int entries = 0;
  for (const auto* set : {&SubBench1StringArray, &SubBench2StringArray, &SubBench3StringArray})
    for (const ByteString& s : *set) {
      // The null entries own no block, so they have no count to check.
      if (!s.ref()) continue;
      ++entries;
      // 1: neither shared with another entry (2) nor constant data (-1).
      EXPECT_EQ(s.refCount(), 1) << text(s);
      refs.insert(s.ref());
    }
  // Sets 1 and 2 have 50 and 256 entries but start with a null one; all 76 of set 3 hold text.
  EXPECT_EQ(entries, 49 + 255 + 76);
  // The set drops duplicates, so it is smaller than the count if any two entries have the same
  // address.
  EXPECT_EQ(refs.size(), static_cast<std::size_t>(entries));
}

// The shape of set 3: its texts are ours, but the work the sub-benchmark does
// on them depends on every length, word, repeat and shared prefix.
struct Set3Shape {
  // Blanks are not counted: {11, 6} stands for a text of 18 bytes.
  std::vector<int> words;  // word lengths
  // Names the first entry with that text, never another repeat; canonical() follows this link just
  // once.
  int repeats = -1;        // the entry whose text this one repeats
};

const Set3Shape kSet3Shape[SUBBENCH3STRARRAYSIZE] = {
    {{11, 6}},       {{6, 7}},        {{5, 4}},        {{4, 6}},        {{6, 4}},
    {{6, 4}},        {{8, 4}},        {{8, 5, 4}},     {{6, 5}},        {{5, 4}},
    {{7, 5}},        {{8, 5}},        {{5, 3}},        {{6, 4}},        {{11, 5}},
    {{4, 7}},        {{6, 5, 5}},     {{6, 4}},        {{9, 7}},        {{6, 4}},
    {{6, 3}},        {{5, 6}},        {{5, 6}},        {{3, 6}},        {{5, 5}},
    {{9, 5}},        {{5, 3}},        {{6, 7}},        {{4, 5}},        {{7, 3}},
    {{6, 5}},        {{6, 4}},        {{8}},           {{6, 7}},        {{6, 4}, 4},
    {{6, 4, 5}},     {{6, 4}},        {{8, 5, 4}, 7},  {{8, 6}},        {{8, 6}},
    {{6, 5}},        {{6, 6}},        {{6, 3}},        {{6, 5}},        {{7, 4}},
    {{6, 4}},        {{5, 5}},        {{10, 5}},       {{5, 7}},        {{4, 6}},
    {{11, 6}, 0},    {{6, 7}, 1},     {{5, 4}, 2},     {{4, 6}, 3},     {{6, 4}, 4},
    {{6, 4}, 5},     {{8, 5, 4}, 7},  {{8, 6}, 38},    {{8, 6}, 39},    {{6, 5}, 40},
    {{8}},           {{7}},           {{5}},           {{4, 8}},        {{6, 2, 5}},
    {{5, 5}},        {{4, 5, 6}},     {{6, 7}},        {{4, 6}},        {{4, 6}},
    {{4, 7}},        {{4, 7}},        {{9, 12}},       {{4, 6}},        {{4, 5}},
    {{3, 5}},
};

// Groups of entries sharing their first word (repeats join the group of the
// entry they repeat); no other two entries share one.
const std::vector<std::vector<int>> kSharedFirstWords = {
    {0, 14}, {1, 4, 16, 33, 43}, {5, 17, 31, 35, 40}, {6, 7}, {12, 21}, {27, 30, 45}, {38, 39}};

// Splits at each single blank. A leading, trailing or doubled blank yields an empty word, which
// the shape test rejects; a text without blanks comes back as one word.
std::vector<std::string> wordsOf(std::string_view s) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t blank; (blank = s.find(' ', start)) != std::string_view::npos; start = blank + 1)
    words.emplace_back(s.substr(start, blank - start));
  // The last word has no blank after it, so the loop leaves it over: in "ab cd" the loop takes
  // "ab" and this line "cd".
  words.emplace_back(s.substr(start));
  return words;
}

// The parameter is unsigned because plain char may be signed: byte 0xE6 would then arrive as -26
// and never equal 0xE6 in the test below.
bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
// 0xE6 is a lower-case letter of the code page.
bool isLower(unsigned char c) { return (c >= 'a' && c <= 'z') || c == 0xE6; }

// Entry 54 has the same text as 34 and 4, and both repeats give 4, so equal texts have equal
// results here.
int canonical(int i) { return kSet3Shape[i].repeats < 0 ? i : kSet3Shape[i].repeats; }

// Gives two entries the same number exactly when the tables say their first words agree. Entry 56
// repeats 7, which is listed with 6, so it gets group 3.
int firstWordGroup(int i) {
  const int c = canonical(i);
  for (std::size_t g = 0; g < kSharedFirstWords.size(); ++g)
    for (int member : kSharedFirstWords[g])
      if (member == c) return static_cast<int>(g);
  // Starting at 1000 keeps these numbers clear of the listed groups' indexes. Entry 3 and its
  // repeat 53 both get 1003.
  return 1000 + c;  // a group of its own
}

// Checks the form of the names without spelling them out, so a text may be replaced by another
// that has the same word lengths and letter cases.
TEST_F(DataSets, Set3NamesKeepTheirShape) {
  ASSERT_EQ(SubBench3StringArray.size(), SUBBENCH3STRARRAYSIZE);
  int total = 0;
  for (int i = 0; i < static_cast<int>(SUBBENCH3STRARRAYSIZE); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const std::string_view s = text(SubBench3StringArray[i]);
    // The blanks between words count towards the total, unlike in the word lengths.
    total += static_cast<int>(s.size());
    const std::vector<std::string> words = wordsOf(s);
    std::vector<int> lengths;
    for (const std::string& w : words) lengths.push_back(static_cast<int>(w.size()));
    // Comparing the whole vectors fixes the number of words as well as their lengths.
    EXPECT_EQ(lengths, kSet3Shape[i].words) << s;
    for (std::size_t w = 0; w < words.size(); ++w) {
      ASSERT_FALSE(words[w].empty()) << s;
      const bool lowerCaseWord = i == 64 && w == 1;  // a particle such as "de"
      EXPECT_TRUE(lowerCaseWord ? isLower(words[w][0]) : isUpper(words[w][0])) << s;
      for (std::size_t c = 1; c < words[w].size(); ++c) EXPECT_TRUE(isLower(words[w][c])) << s;
    }
    const bool hasAe = i == 3 || i == 53;
    // Entry 53 repeats entry 3, so both have the letter, and it must not turn up in any other.
    EXPECT_EQ(s.find('\xE6') != std::string_view::npos, hasAe) << s;
    if (hasAe) {
      // The position matters as well: a byte above 127 decides the result of a comparison only
      // where the texts still agree up to it.
      EXPECT_EQ(static_cast<unsigned char>(s[2]), 230) << s;
    }
  }
  EXPECT_EQ(total, 954);
}

// Each check compares two yes-or-no answers, so a repeat or shared first word that the tables do
// not list fails just like a listed one that is missing.
TEST_F(DataSets, Set3RepeatsReversalsAndSharedFirstWords) {
  auto entry = [](int i) { return std::string(text(SubBench3StringArray[i])); };
  for (int i = 0; i < static_cast<int>(SUBBENCH3STRARRAYSIZE); ++i)
    for (int j = i + 1; j < static_cast<int>(SUBBENCH3STRARRAYSIZE); ++j) {
      EXPECT_EQ(entry(i) == entry(j), canonical(i) == canonical(j))
          << "entries " << i << " and " << j << ": " << entry(i) << " / " << entry(j);
      EXPECT_EQ(wordsOf(entry(i))[0] == wordsOf(entry(j))[0], firstWordGroup(i) == firstWordGroup(j))
          << "first words of entries " << i << " and " << j << ": " << entry(i) << " / " << entry(j);
    }
  // Copies of the words, so they outlast the temporary texts they were cut from.
  const std::vector<std::string> five = wordsOf(entry(5)), twelve = wordsOf(entry(12));
  // Entry 5 has words of 6 and 4 letters, entry 69 the same two swapped, 4 and 6.
  EXPECT_EQ(entry(69), five[1] + " " + five[0]);
  EXPECT_EQ(entry(75), twelve[1] + " " + twelve[0]);
}

}  // namespace
