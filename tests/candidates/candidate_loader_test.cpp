// Loading people's own routines: objects built with the kit load with their
// copies where the kit put them, and each way a file can be wrong ends the
// load with one line that names the file and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "candidates/CompareStr.h"
#include "candidates/candidate_loader.h"
#include "candidates/candidate_table.h"
#include "platform/byte_string.h"
#include "platform/sha256.h"
#include "tests/candidates/symbol_sizes.h"

namespace {

namespace fs = std::filesystem;
using candidates::CandidateLoadError;
using candidates::LoadedCandidates;

#ifdef _WIN32
// Suffix and header message differ by platform because the fixtures are built as the system's own
// shared objects and the loader's wording follows that format.
constexpr const char* kObjectSuffix = ".dll";
constexpr const char* kNoHeader = "not a DLL (no PE header)";
constexpr const char* kOnTheSearchPath = "kernel32.dll";
#else
constexpr const char* kObjectSuffix = ".so";
constexpr const char* kNoHeader = "not a shared object (no ELF header)";
constexpr const char* kOnTheSearchPath = "libc.so.6";
#endif

// As the loader names it: absolute, in the system's own spelling.
std::string asLoaded(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

// Gives the path in the spelling the loader reports, so tests can compare it directly with a
// loaded file's path or an error line. On Linux "examples" becomes libexamples.so in the fixture
// directory; the "lib" prefix is used on Windows too.
std::string fixture(const std::string& name) {
  return asLoaded(fs::path(TILTYARD_LOADED_FIXTURE_DIR) / ("lib" + name + kObjectSuffix));
}

// Restores the current directory.
class InDirectory {
 public:
  // The current directory belongs to the whole process, so the old one is saved in the
  // initializer, before the body changes it.
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) { fs::current_path(directory); }
  // Runs on any exit from the scope, including an early return from a failed ASSERT or an
  // exception, so later tests do not inherit the changed directory.
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Reduces a result to -1, 0 or 1, since routines may agree on the order yet differ in magnitude:
// -19 and -1 both give -1.
int sign(std::int32_t value) { return (value > 0) - (value < 0); }

TEST(CandidateLoader, TheExamplesLoadAsEightEntriesAtTheirRemaindersAndCompareAsTheBaseline) {
  const LoadedCandidates loaded = LoadedCandidates::load({fixture("examples")});
  // Size checks that guard an index are ASSERTs, because carrying on after a failure would read
  // past the end of the vector.
  ASSERT_EQ(loaded.files().size(), 1u);
  EXPECT_EQ(loaded.files()[0].path, fixture("examples"));
  EXPECT_EQ(loaded.files()[0].kitVersion, 1u);
  EXPECT_EQ(loaded.files()[0].sha256, platform::fileSha256Hex(fixture("examples")));
  ASSERT_EQ(loaded.files()[0].algorithms.size(), 2u);
  // Link order: the C unit, then the assembler unit.
  EXPECT_EQ(loaded.files()[0].algorithms[0].name, "CompareStr_EXA_Pas_1");
  EXPECT_EQ(loaded.files()[0].algorithms[1].name, "CompareStr_EXA_IA32_1");

  // The explicit length 3 keeps the characters after the embedded zero, which a plain literal
  // would lose. "\xFF" shows whether bytes are compared as unsigned, and the last two texts differ
  // only in their tenth character.
  const std::vector<std::string> texts = {"",  "a",      "b",     "ab",       "abc", std::string("a\0c", 3),
                                          "\xFF", "abcd", "abcde", "abcdefghij", "abcdefghiJ"};
  std::vector<platform::ByteString> strings;
  // The vector owns the storage behind every ref() passed below, so it has to outlive the
  // comparisons.
  for (const std::string& text : texts) strings.push_back(platform::ByteString::fromBytes(text));
  ASSERT_EQ(loaded.entries().size(), 8u);
  // Entries run algorithm by algorithm, four copies each: i / 4 picks the algorithm and i % 4 the
  // copy. Entry 5 is therefore copy b of the second algorithm, and its address must leave
  // remainder 4 modulo 16.
  for (std::size_t i = 0; i < 8; ++i) {
    const candidates::CandidateEntry& entry = loaded.entries()[i];
    EXPECT_EQ(std::string(entry.shownName),
              loaded.files()[0].algorithms[i / 4].name + "_" + "abcd"[i % 4]);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry.function) % 16, 4 * (i % 4)) << entry.shownName;
    // Every ordered pair is tried, so each difference is seen from both sides, and pairing a
    // string with itself passes the same reference twice.
    for (const auto& s1 : strings)
      for (const auto& s2 : strings)
        ASSERT_EQ(sign(entry.function(s1.ref(), s2.ref())), sign(CompareStr(s1.ref(), s2.ref())))
            << entry.shownName;
  }
}

// Loading is itself the main check: the loader rejects an algorithm whose copies differ in their
// bytes, and that exception would fail this test.
TEST(CandidateLoader, CopiesOfLargeBodiesAndOfHelperCallsAreAlike) {
  const LoadedCandidates loaded = LoadedCandidates::load({fixture("large_body")});
  ASSERT_EQ(loaded.files()[0].algorithms.size(), 2u);
  EXPECT_GT(loaded.files()[0].algorithms[0].size, 32u);  // far more than a jump to the body
}

TEST(CandidateLoader, ARelativeNameIsTakenFromTheCurrentDirectoryAndNeverSearchedFor) {
  {
    // The inner block ends this change of directory before the next one begins, so each half
    // starts from the original directory.
    InDirectory in(TILTYARD_LOADED_FIXTURE_DIR);
    const LoadedCandidates loaded = LoadedCandidates::load({fs::path(fixture("examples")).filename().string()});
    ASSERT_EQ(loaded.files().size(), 1u);
    EXPECT_EQ(loaded.files()[0].path, fixture("examples"));
  }
  // A name the system's loader would find on its search path.
  InDirectory in(TILTYARD_LOADED_SOURCE_DIR);
  // The source directory is now current, so a bare library name has to be looked for there and
  // fail, even though the system could find it elsewhere.
  EXPECT_THROW(LoadedCandidates::load({kOnTheSearchPath}), CandidateLoadError);
}

// One failing load and the two parts of its expected message. When several files are given, named
// is the one the loader must blame.
struct BadInput {
  const char* label;
  std::vector<std::string> files;
  std::string named;  // the file the line names
  std::string fault;  // what the line says is wrong with it
};

TEST(CandidateLoader, EveryBadInputEndsTheLoadWithOneLineNamingTheFile) {
  const std::string missing = fixture("missing");
  const std::string text = asLoaded(fs::path(TILTYARD_LOADED_SOURCE_DIR) / "no_descriptor.c");
  const std::string examples = fixture("examples");
  // Joining with "." leaves a spelling that differs from examples as text but means the same file.
  // The repeat must be recognised by more than string comparison, and the message still shows the
  // normalized path.
  const std::string sameAgain = (fs::path(TILTYARD_LOADED_FIXTURE_DIR) / "." / fs::path(examples).filename()).string();
  const std::vector<BadInput> cases = {
      {"missing file", {missing}, missing, "does not exist"},
      {"text file", {text}, text, kNoHeader},
#ifndef _WIN32
      {"64-bit object", {fixture("wide")}, fixture("wide"), "a 64-bit object; tiltyard loads 32-bit x86 objects"},
#endif
      {"no descriptor", {fixture("no_descriptor")}, fixture("no_descriptor"),
       "exports no tiltyard_candidates descriptor (is it built with the tiltyard kit?)"},
      {"future kit", {fixture("future_kit")}, fixture("future_kit"),
       "is built with kit version 99; this tiltyard reads kit version 1"},
      {"different bytes", {fixture("different_bytes")}, fixture("different_bytes"),
       "copies a and c of CompareStr_BAD_IA32_1 differ at byte 1; the four copies must have the same bytes"},
      {"wrong remainder", {fixture("wrong_remainder")}, fixture("wrong_remainder"),
       "copy b of CompareStr_BAD_IA32_1 starts at remainder 6 modulo 16, not 4"},
      {"built-in name", {fixture("builtin_name")}, fixture("builtin_name"),
       "the algorithm name \"CompareStr_ZAR_Pas_11\" is the name of one of tiltyard's own entries"},
      {"same file twice", {examples, sameAgain}, examples, "is given more than once"},
      {"name of another file's", {examples, fixture("same_name")}, fixture("same_name"),
       "the algorithm name \"CompareStr_EXA_Pas_1\" is also in " + examples},
  };
  for (const BadInput& bad : cases) {
    try {
      LoadedCandidates::load(bad.files);
      // Reached only when load returns normally; without it, a bad file that loads would pass
      // unnoticed.
      ADD_FAILURE() << bad.label << ": loaded";
    } catch (const CandidateLoadError& e) {
      // The whole message is compared, so a change to the loader's wording has to be made in this
      // table as well.
      EXPECT_EQ(std::string(e.what()), "Candidate file " + bad.named + ": " + bad.fault) << bad.label;
    }
  }
}

TEST(CandidateLoader, NamesFollowTheTablesScheme) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"CompareStr_ME_Pas_1", true},           {"CompareStr_ABC_IA32ext_12", true},
      {"CompareStr_ME_1", false},              {"CompareStr__ME_Pas_1", false},
      {"CompareStr_ME_Pas_1_", false},         {"CompareStr_ME__Pas_1", false},
      {"Compare_ME_Pas_1", false},             {"CompareStr_M\xC9_Pas_1", false},
      {"CompareStr_ME-X_Pas_1", false},        {"CompareStr_ABCDEFGHI_Pas_123", true},  // 28 characters
      {"CompareStr_ABCDEFGHIJ_Pas_123", false}, {"CompareStr_YEB_IA32_17", false},
      {"CompareStrRTL", false},
      // A copy letter is tiltyard's to add: _a to _d end no name, other
      // one-letter parts and longer ones may.
      {"CompareStr_TST_Pas_1_a", false},       {"CompareStr_TST_Pas_1_d", false},
      {"CompareStr_TST_Pas_a", false},          {"CompareStr_TST_Pas_1_e", true},
      {"CompareStr_TST_Pas_1_ab", true},        {"CompareStr_TST_Pas_1_A", true},
  };
  // An empty problem text means the name is accepted.
  for (const auto& c : cases)
    EXPECT_EQ(candidates::algorithmNameProblem(c.name).empty(), c.accepted) << c.name;
  EXPECT_EQ(candidates::algorithmNameProblem("CompareStr_TST_Pas_1_a"),
            "the algorithm name \"CompareStr_TST_Pas_1_a\" ends in a copy letter (_a to _d), which tiltyard adds "
            "to each copy itself");
}

// A hard link to a file already given is that file again; a byte copy is
// another file holding the same routines.
TEST(CandidateLoader, AHardLinkIsTheSameFileAndAByteCopyHasTheSameBytes) {
  const std::string examples = fixture("examples");
  const fs::path linked = asLoaded(fs::path(TILTYARD_LOADED_FIXTURE_DIR) / ("linked-examples" + std::string(kObjectSuffix)));
  const fs::path copied = asLoaded(fs::path(TILTYARD_LOADED_FIXTURE_DIR) / ("copied-examples" + std::string(kObjectSuffix)));
  // Files left by an interrupted run would make both the link and the copy below fail; removing a
  // file that does not exist is no error.
  fs::remove(linked);
  fs::remove(copied);
  std::error_code linkError;
  // The error_code overload does not throw where the file system refuses hard links; the link
  // check is then skipped and the copy checks still run.
  fs::create_hard_link(examples, linked, linkError);
  fs::copy_file(examples, copied);
  // Turns each outcome into text, so a successful load and an error message can be checked by the
  // same comparison.
  const auto problem = [](const std::vector<std::string>& files) -> std::string {
    try {
      LoadedCandidates::load(files);
    } catch (const CandidateLoadError& e) {
      return e.what();
    }
    return "loaded";
  };
  if (!linkError)
    EXPECT_EQ(problem({examples, linked.string()}), "Candidate file " + linked.string() + ": is given more than once");
  EXPECT_EQ(problem({examples, copied.string()}),
            "Candidate file " + copied.string() + ": has the same bytes as " + examples);
  EXPECT_EQ(problem({copied.string()}), "loaded");  // alone, a copy is a file like any
  fs::remove(linked);
  fs::remove(copied);
}

// The built-in entry's bytes, the loaded copy's bytes: equal apart from the
// displacements of relative calls, which reach each object's own helper.
bool sameApartFromCallDisplacements(const unsigned char* a, const unsigned char* b, std::uint32_t size) {
  for (std::uint32_t k = 0; k < size; ++k) {
    // The opcode byte is compared before anything is skipped, so a call in one body must face a
    // call in the other.
    if (a[k] != b[k]) return false;
    // Steps over the four displacement bytes, and the loop's own increment passes the opcode: a
    // call at 10 resumes at 15. The bound skips only a displacement that lies wholly within the
    // body.
    if (a[k] == 0xE8 && k + 5 <= size) k += 4;
  }
  return true;
}

TEST(CandidateLoader, ABuiltInUnitRebuiltThroughTheKitHasTheBuiltInBytesInAllFourCopies) {
  const LoadedCandidates loaded = LoadedCandidates::load({fixture("rebuilt")});
  const auto symbols = testsupport::ownFunctionSymbols();
  ASSERT_EQ(loaded.files()[0].algorithms.size(), 2u);
  for (const candidates::LoadedAlgorithm& algorithm : loaded.files()[0].algorithms) {
    // Swaps the kit prefix for the built-in one and adds the copy letter, so
    // CompareStr_KIT_NOM_PAS_2 would look for CompareStr_NOM_PAS_2_a.
    const std::string builtInName = "CompareStr_" + algorithm.name.substr(std::string("CompareStr_KIT_").size()) + "_a";
    TCompareStrFunction builtIn = nullptr;
    for (const auto& entry : candidates::candidateTable())
      if (builtInName == entry.shownName) builtIn = entry.function;
    ASSERT_TRUE(builtIn) << builtInName;
    const auto symbol = symbols.find(reinterpret_cast<std::uintptr_t>(builtIn));
    ASSERT_NE(symbol, symbols.end()) << builtInName;
    // Equal sizes come first, because the byte comparison uses one size for both bodies and would
    // otherwise run past the shorter or miss the end of the longer.
    ASSERT_EQ(algorithm.size, symbol->second.size) << algorithm.name;
    // All four loaded copies are held against the single built-in copy a.
    for (TCompareStrFunction copy : algorithm.copies)
      EXPECT_TRUE(sameApartFromCallDisplacements(reinterpret_cast<const unsigned char*>(builtIn),
                                                 reinterpret_cast<const unsigned char*>(copy), algorithm.size))
          << algorithm.name;
  }
}

}  // namespace
