// Fill routines of the three benchmark data sets.
#include "benchmark/data_sets.h"

#include <string>
#include <string_view>

#include "platform/random.h"

using platform::ByteString;

std::vector<ByteString> SubBench1StringArray;
std::vector<ByteString> SubBench2StringArray;
std::vector<ByteString> SubBench3StringArray;

namespace {

// Set 1, entries 1 to 49 (entry 0 stays empty). Bytes above 127 are written
// as escapes: 0xA8, 0xA7 and 0xA4.
constexpr std::string_view kSet1[] = {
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
      "ABCDEFGHIJQWERTY,.-\xA8""+0",
      "ABCDEFjGHIJQWERTY,.-\xA8""+0",
      "ABCDEFjGHiIJQWERTY,.-\xA8""+0",
      "ABCDEFjGHiIJQWERTY,.-\xA8""+0u",
      "AhBCDEFjGHiIJQWERTY,.-\xA8""+0u",
      "aAaAaAaAaAaAaAaAaAaAaAaAaAa",
      "AaAaAaAaAaAaAaAaAaAaAaAaAaA",
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAA",
      "aaaaaaaaaaaaaaaaaaaaaaaaaaaa",
      "abcdefghijklmnopqrstuvxyz1234",
      "ABCDEFGHIJKLMNOPQRSTUVXYZ1234",
      "pokijuhytgfredswqazxbghuithdlm",
      "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF",
      "qWsedRtfGGyuHjikNbvGt567Cde\"#)(",
      "SWErff677))0+08751\xA7""qawrvnmd.-*\xA8"",",
      "hdw3r6fkjg-.eoa8u633szwq1edcvythb",
      "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
      "ssssssssssssssssssssssssssssssssss",
      "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs",
      "sSsssssSssssSSSSSssSSssSssSSssssSs",
      "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
      "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu",
      "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy",
      "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;\xA8""^",
      "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb",
      "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh",
      "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp",
      "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP",
      "drtGHYUJikloP!\"#456778890?=)(/&%\xA4""##\"\"!vdfgrtyw",
      "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
};

}  // namespace

void FillSubBench1StringArray() {
  for (std::size_t i = 1; i < SUBBENCH1STRARRAYSIZE; ++i)
    SubBench1StringArray[i] = ByteString::fromBytes(kSet1[i - 1]);
}

void FillSubBench2StringArray() {
  SubBench2StringArray[1] = ByteString::fromBytes("S");
  for (std::uint32_t i1 = 2; i1 <= SUBBENCH2STRARRAYSIZE - 1; ++i1) {
    // A new string each time; the previous entry keeps its own storage.
    ByteString next = SubBench2StringArray[i1 - 1].uniqueHeapCopy();
    next.append(static_cast<char>(platform::Random(255)));
    SubBench2StringArray[i1] = std::move(next);
  }
}

void FillSubBench3StringArray() {
  // Placeholder texts until the set of names is written.
  for (std::size_t i = 0; i < SUBBENCH3STRARRAYSIZE; ++i)
    SubBench3StringArray[i] = ByteString::fromBytes("Name " + std::to_string(i));
}
