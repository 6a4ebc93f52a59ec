// Fill routines of the three benchmark data sets.
#include "benchmark/data_sets.h"

#include <string_view>

#include "platform/random.h"

using platform::ByteString;

// All three vectors are empty until buildDataSets runs. A sub-benchmark copies the raw references
// out of the entries before its first counter reading and uses them for the whole timed loop, so
// no entry may be reassigned while one is running. The timed loops index from 1: entry 0 counts
// towards the size that referencesOf checks, but they never hand it to the candidate.
std::vector<ByteString> SubBench1StringArray;
// The timed loop compares entry 1 with 2, 2 with 3 and so on up to 254 with 255, so the last pair
// shares 254 equal bytes before the lengths differ.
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

// Set 3: names of people and firms, made up for this tool. The repeats are
// written out again: fromBytes gives each entry storage of its own, so equal
// texts still arrive as different references. Byte 0xE6 is a lower-case
// letter of the 8-bit code page.
constexpr std::string_view kSet3[] = {
    "Bartholomew Kesler",       // 0
    "Harold Brennan",           // 1
    "Ilona Park",               // 2
    "Sk\xE6""r Lindal",         // 3
    "Harold Pike",              // 4
    "Agatha Moss",              // 5
    "Benedikt Orth",            // 6
    "Benedikt Varga Lund",      // 7
    "Conrad Tabor",             // 8
    "Delia Ross",               // 9
    "Eustace Wynne",            // 10
    "Fredrika Stahl",           // 11
    "Hilda Orr",                // 12
    "Isidor Kemp",              // 13
    "Bartholomew Vance",        // 14
    "Jona Fairfax",             // 15
    "Harold Quinn Abbot",       // 16
    "Agatha Reed",              // 17
    "Magdalena Ostrova",        // 18
    "Nikola Sand",              // 19
    "Oswald Fry",               // 20
    "Hilda Brandt",             // 21
    "Petra Lindow",             // 22
    "Ute Marlow",               // 23
    "Ralph Dyson",              // 24
    "Sebastian Crane",          // 25
    "Tilda Yeo",                // 26
    "Vernon Ashcomb",           // 27
    "Yuri Falke",               // 28
    "Xaviera Lum",              // 29
    "Vernon Pratt",             // 30
    "Agatha Finn",              // 31
    "Kettleby",                 // 32
    "Harold Whitley",           // 33
    "Harold Pike",              // 34
    "Agatha Bell Garth",        // 35
    "Rupert Hale",              // 36
    "Benedikt Varga Lund",      // 37
    "Clemence Arnott",          // 38
    "Clemence Bowery",          // 39
    "Agatha Noble",             // 40
    "Dorian Keller",            // 41
    "Elvira Kay",               // 42
    "Harold Voigt",             // 43
    "Florian Rook",             // 44
    "Vernon Lamb",              // 45
    "Greta Mauer",              // 46
    "Hieronymus Stroh",         // 47
    "Irena Pollack",            // 48
    "Joss Kendal",              // 49
    "Bartholomew Kesler",       // 50
    "Harold Brennan",           // 51
    "Ilona Park",               // 52
    "Sk\xE6""r Lindal",         // 53
    "Harold Pike",              // 54
    "Agatha Moss",              // 55
    "Benedikt Varga Lund",      // 56
    "Clemence Arnott",          // 57
    "Clemence Bowery",          // 58
    "Agatha Noble",             // 59
    "Tessaron",                 // 60
    "Brixnor",                  // 61
    "Kalyx",                    // 62
    "Lars Pemberly",            // 63
    "Marten de Haven",          // 64
    "Norma Tudor",              // 65
    "Olaf Bryce Hunter",        // 66
    "Pascal Hartwig",           // 67
    "Rhea Quincy",              // 68
    "Moss Agatha",              // 69
    "Saul Renfrew",             // 70
    "Tove Ellison",             // 71
    "Valentina Throckmorton",   // 72
    "Wilf Garner",              // 73
    "Yves Thorn",               // 74
    "Orr Hilda",                // 75
};

}  // namespace

// The table has no element for the empty entry, so entry numbers run one ahead of table indexes:
// entry 1 takes kSet1[0] and entry 49 takes kSet1[48].
void FillSubBench1StringArray() {
  // The table's length comes from its initialisers, so it and the size constant must change
  // together: with a constant of 51 the last step would read kSet1[49], one past the end.
  for (std::size_t i = 1; i < SUBBENCH1STRARRAYSIZE; ++i)
    SubBench1StringArray[i] = ByteString::fromBytes(kSet1[i - 1]);
}

// Builds a chain in which each entry is a copy of the one before plus one drawn byte, so the
// entries must be filled in ascending order. The generator is not seeded here; the same strings
// come out only if it starts from the same state.
void FillSubBench2StringArray() {
  // The chain needs a first link: the loop starts at 2 because it copies entry i1 - 1.
  SubBench2StringArray[1] = ByteString::fromBytes("S");
  for (std::uint32_t i1 = 2; i1 <= SUBBENCH2STRARRAYSIZE - 1; ++i1) {
    // A new string each time; the previous entry keeps its own storage.
    ByteString next = SubBench2StringArray[i1 - 1].uniqueHeapCopy();
    // One draw per entry: entry 2 gets the first and entry 255 the 254th. An extra draw anywhere
    // in between would change every later byte, and with it the data that the scores rest on.
    next.append(static_cast<char>(platform::Random(255)));
    SubBench2StringArray[i1] = std::move(next);
  }
}

// Unlike set 1, this table lists entry 0 too, so indexes match without a shift.
void FillSubBench3StringArray() {
  // Entries 4, 34 and 54 hold the same text but are built by separate calls. Sharing one string
  // between them would let a candidate that tests for equal references skip the byte comparison
  // these pairs are there to time.
  for (std::size_t i = 0; i < SUBBENCH3STRARRAYSIZE; ++i)
    SubBench3StringArray[i] = ByteString::fromBytes(kSet3[i]);
}

void buildDataSets() {
  // Sizing comes first because the fill routines write by index and do not grow the vector.
  // Assigning also clears what an earlier call left, so entry 0 is empty again.
  SubBench1StringArray.assign(SUBBENCH1STRARRAYSIZE, {});
  FillSubBench1StringArray();
  // Only this set draws from the generator, so the fills of sets 1 and 3 do not affect its bytes.
  SubBench2StringArray.assign(SUBBENCH2STRARRAYSIZE, {});
  FillSubBench2StringArray();
  SubBench3StringArray.assign(SUBBENCH3STRARRAYSIZE, {});
  FillSubBench3StringArray();
}
