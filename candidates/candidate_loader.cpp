// The loader's checks, in the order that keeps every read safe: the file's
// header before it is loaded (loading runs its constructors), then every
// address of the descriptor against the object's own segments before the
// byte behind it is read, then what the descriptor says.
#include "candidates/candidate_loader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#define TILTYARD_KIT_TYPES_ONLY
#include "tiltyard/candidate.h"

#include "candidates/copy_bytes.h"
#include "candidates/entry_name.h"
#include "platform/exception.h"
#include "platform/file_identity.h"
#include "platform/sha256.h"

namespace candidates {
namespace {

namespace fs = std::filesystem;


// The loops below index record.copies and record.ends up to kCopiesPerAlgorithm, so the kit's
// count has to be the same number.
static_assert(TILTYARD_COPY_COUNT == kCopiesPerAlgorithm);

// The checks of one object; each failure is a sentence about the file.
class ObjectCheck {
 public:
  // Keeps a reference, so the object must outlive the check; its segments are fetched once and
  // serve every address test.
  explicit ObjectCheck(const platform::SharedObject& object) : object_(object), ranges_(object.segments()) {}

  // Each step rests on the one before: version, record size, list bounds, then each record. The
  // first failure leaves by throwing Problem. The file's sha256 stays empty here; load fills it
  // in.
  LoadedCandidateFile read(const std::string& path) {
    LoadedCandidateFile file{path, {}, 0, {}};
    const auto* descriptor =
        static_cast<const TiltyardCandidates*>(object_.symbol(TILTYARD_DESCRIPTOR_NAME));
    if (!descriptor)
      fail("exports no " TILTYARD_DESCRIPTOR_NAME " descriptor (is it built with the tiltyard kit?)");
    // At first just four bytes are required, enough for the version; the whole descriptor is
    // required once the version is one this reader knows.
    requireInside(descriptor, sizeof(std::uint32_t), false, "its descriptor");
    file.kitVersion = descriptor->kitVersion;
    if (file.kitVersion == 0 || file.kitVersion > TILTYARD_KIT_VERSION)
      fail("is built with kit version " + std::to_string(file.kitVersion) +
           "; this tiltyard reads kit version " + std::to_string(TILTYARD_KIT_VERSION));
    requireInside(descriptor, sizeof *descriptor, false, "its descriptor");
    // The records are read through this build's TiltyardAlgorithm, so a different size would put
    // fields and later reads in the wrong place.
    if (descriptor->algorithmSize != sizeof(TiltyardAlgorithm))
      fail("has a descriptor whose record size (" + std::to_string(descriptor->algorithmSize) +
           ") is not kit version " + std::to_string(TILTYARD_KIT_VERSION) + "'s");
    // Compared as integers because the two pointers come from the file and need not belong to one
    // array, where ordering pointers has no defined result. Two null pointers count as an empty
    // list.
    const auto begin = reinterpret_cast<std::uintptr_t>(descriptor->begin);
    const auto end = reinterpret_cast<std::uintptr_t>(descriptor->end);
    if (begin == end) fail("holds no algorithm");
    // The order test comes first so that the subtraction cannot wrap. The remainder test makes the
    // loop below land exactly on end: with 4-byte pointers a span of 10 bytes leaves 2 and is
    // refused.
    if (end < begin || (end - begin) % sizeof(const TiltyardAlgorithm*) != 0)
      fail("has a descriptor whose list of algorithms is malformed");
    requireInside(descriptor->begin, end - begin, false, "its list of algorithms");

    // The list holds pointers to records, not records, so each pointer is checked before it is
    // followed.
    for (const TiltyardAlgorithm* const* listed = descriptor->begin; listed != descriptor->end; ++listed) {
      requireInside(*listed, sizeof(TiltyardAlgorithm), false, "an algorithm's record");
      file.algorithms.push_back(algorithm(**listed));
    }
    return file;
  }

  // Being noreturn, it lets requireInside end without a return value. The text is the second half
  // of a sentence; load puts the path in front of it.
  [[noreturn]] static void fail(const std::string& what) { throw Problem{what}; }

  // Public because load catches it and turns it into a CandidateLoadError.
  struct Problem {
    std::string what;
  };

 private:
  // The segment that holds [address, address + size), or a failure naming what.
  const platform::MemoryRange& requireInside(const void* address, std::uintptr_t size, bool executable,
                                             const std::string& what) const {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    // The span must fit in one segment; one that runs from a segment into its neighbour fails.
    // With executable false any segment will do.
    for (const platform::MemoryRange& range : ranges_)
      if ((range.executable || !executable) && range.contains(at, size)) return range;
    fail(what + (executable ? " lies outside the object's executable code" : " lies outside the object"));
  }

  std::string nameOf(const TiltyardAlgorithm& record) const {
    // The length is still unknown, so one byte is asked for; the segment returned then bounds the
    // search for the terminator.
    const platform::MemoryRange& range = requireInside(record.name, 1, false, "an algorithm's name");
    // Read no further than the object goes, and no further than a name may.
    const auto at = reinterpret_cast<std::uintptr_t>(record.name);
    // One more than the longest name, so that a name that is too long can be told from one that
    // just fits.
    const std::size_t limit = std::min<std::uintptr_t>(range.end - at, TILTYARD_NAME_MAX + 1);
    const std::size_t length = strnlen(record.name, limit);
    std::string name(record.name, length);
    // No terminator was found within the limit. The dots make algorithmNameProblem refuse the
    // name, as too long or, if the segment ended early, because a dot is not allowed in a name.
    if (length == limit) name += "...";
    return name;
  }

  LoadedAlgorithm algorithm(const TiltyardAlgorithm& record) {
    LoadedAlgorithm loaded{nameOf(record), {}, 0};
    // The name is settled first because the labels of all later messages contain it.
    if (const std::string problem = algorithmNameProblem(loaded.name); !problem.empty()) fail(problem);
    std::array<std::uint32_t, kCopiesPerAlgorithm> sizes{};
    for (std::size_t copy = 0; copy < kCopiesPerAlgorithm; ++copy) {
      const std::string label = std::string("copy ") + kCopyLetters[copy] + " of " + loaded.name;
      const void* entry = reinterpret_cast<const void*>(record.copies[copy]);
      // Checks the entry byte alone, as the size is not known yet; the segment returned is used
      // again for the end and the full size.
      const platform::MemoryRange& code = requireInside(entry, 1, true, label);
      const auto at = reinterpret_cast<std::uintptr_t>(entry);
      // A copy's size comes from the record's end address, which is exclusive, or, where that is
      // null, from the object's symbol table.
      if (record.ends[copy]) {
        const auto end = reinterpret_cast<std::uintptr_t>(record.ends[copy]);
        if (end <= at || !code.contains(at, end - at)) fail(label + " has an end outside its code");
        sizes[copy] = static_cast<std::uint32_t>(end - at);
      } else if (const auto size = object_.functionSize(entry)) {
        sizes[copy] = *size;
      } else {
        fail(label + " has no size in the object's dynamic symbol table (is it exported?)");
      }
      // A size from the symbol table is held against the segment here for the first time; the byte
      // comparison below relies on it.
      if (!code.contains(at, sizes[copy])) fail(label + " runs past the object's executable code");
      const unsigned remainder = at % 16;
      // Copies a to d must start at remainders 0, 4, 8 and C in that order. Copy c has index 2, so
      // an address ending in hexadecimal 8 passes, while one ending in 4 is reported as "remainder
      // 4 modulo 16, not 8".
      if (remainder != 4 * copy)
        fail(label + " starts at remainder " + hexDigit(remainder) + " modulo 16, not " + hexDigit(4 * copy));
      loaded.copies[copy] = record.copies[copy];
    }
    const auto* bytesA = reinterpret_cast<const unsigned char*>(loaded.copies[0]);
    for (std::size_t copy = 1; copy < kCopiesPerAlgorithm; ++copy) {
      const std::string pair = std::string("copies a and ") + kCopyLetters[copy] + " of " + loaded.name;
      // Equal sizes come first because the comparison below takes a single length for both copies.
      if (sizes[copy] != sizes[0])
        fail(pair + " differ in size (" + std::to_string(sizes[0]) + " and " + std::to_string(sizes[copy]) +
             " bytes)");
      const auto* bytes = reinterpret_cast<const unsigned char*>(loaded.copies[copy]);
      if (const auto at = firstCopyDifference(bytesA, bytes, sizes[0]))
        fail(pair + " differ at byte " + std::to_string(*at) + "; the four copies must have the same bytes");
    }
    loaded.size = sizes[0];
    return loaded;
  }

  static std::string hexDigit(unsigned value) { return std::string(1, "0123456789ABCDEF"[value & 15]); }

  const platform::SharedObject& object_;
  std::vector<platform::MemoryRange> ranges_;
};

// Spelled out as ranges because isalnum depends on the locale and is undefined for negative char
// values, which bytes from a foreign file can produce.
bool isAsciiAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name as it can be shown in one line, whatever bytes it holds.
std::string printable(const std::string& name) {
  std::string shown;
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // not, they fail the second. Either way byte 0xE9 comes out as \xE9.
    if (c >= 0x20 && c < 0x7F) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}

// A file given to load, told apart from the others by what the system
// knows of it, or by its resolved path where it knows nothing.
struct GivenFile {
  std::optional<platform::FileIdentity> identity;
  fs::path canonical;
  bool operator==(const GivenFile& other) const {
    // If either side lacks an identity, both are compared by path.
    return identity && other.identity ? *identity == *other.identity : canonical == other.canonical;
  }
};

std::string fileLine(const std::string& path, const std::string& what) {
  return "Candidate file " + path + ": " + what;
}

}  // namespace

// Tests length, form, copy letter and built-in names in that order and returns the first
// complaint. The name may hold arbitrary bytes from a loaded object, so it is quoted through
// printable.
std::string algorithmNameProblem(const std::string& name) {
  const std::string quoted = "the algorithm name \"" + printable(name) + "\"";
  if (name.size() > TILTYARD_NAME_MAX)
    return quoted + " is longer than " + std::to_string(TILTYARD_NAME_MAX) + " characters";
  bool wellFormed = name.starts_with(kNamePrefix) && name.size() > kNamePrefix.size();
  // Counts the parts after the prefix, one more than the underscores there: CompareStr_ABC_Pas_1
  // has 3 and passes, CompareStr_ABC_1 has 2 and is refused.
  std::size_t parts = 1;
  for (std::size_t i = kNamePrefix.size(); wellFormed && i < name.size(); ++i) {
    if (name[i] == '_') {
      // Parts are never empty: no underscore first, last or twice.
      wellFormed = i > kNamePrefix.size() && i + 1 < name.size() && name[i - 1] != '_';
      ++parts;
    } else {
      wellFormed = isAsciiAlphanumeric(name[i]);
    }
  }
  if (!wellFormed || parts < 3)
    return quoted +
           " is not of the form CompareStr_AUTHOR_KIND_VERSION (ASCII letters and digits, at least three parts "
           "after CompareStr_, joined by single underscores)";
  // tiltyard adds the copy letter itself: CompareStr_X_Pas_1_a would be
  // shown as CompareStr_X_Pas_1_a_a.
  if (copyOf(name)) return quoted + " ends in a copy letter (_a to _d), which tiltyard adds to each copy itself";
  bool builtIn = name == kBaselineName;
  // The list stores names without the prefix, so it is cut off before comparing:
  // CompareStr_ZAR_Pas_11 becomes ZAR_Pas_11 and matches the first entry.
  for (const Algorithm& algorithm : kAlgorithms)
    builtIn = builtIn || (name.starts_with(kNamePrefix) && name.substr(kNamePrefix.size()) == algorithm.name);
  if (builtIn) return quoted + " is the name of one of tiltyard's own entries";
  return {};
}

LoadedCandidates LoadedCandidates::load(const std::vector<std::string>& files) {
  // Everything is gathered in this local, so an exception destroys it together with the objects
  // loaded so far.
  LoadedCandidates loaded;
  std::vector<GivenFile> identities;
  for (const std::string& given : files) {
    // Taking the error code keeps the filesystem calls from throwing their own exception type, so
    // their failures are reported as CandidateLoadError.
    std::error_code error;
    const fs::path absolute = fs::absolute(given, error).lexically_normal();
    const std::string path = error ? given : absolute.string();
    if (given.empty() || !fs::exists(absolute, error)) throw CandidateLoadError(fileLine(path, "does not exist"));
    if (!fs::is_regular_file(absolute, error)) throw CandidateLoadError(fileLine(path, "is not a file"));
    // One file under two names (a hard or symbolic link, "./" and no "./")
    // is still the same file: the system's identity of the file decides,
    // the spelling of the path where the system cannot say.
    fs::path canonical = fs::canonical(absolute, error);
    if (error) canonical = absolute;
    const GivenFile entered{platform::fileIdentity(path), canonical};
    if (std::find(identities.begin(), identities.end(), entered) != identities.end())
      throw CandidateLoadError(fileLine(path, "is given more than once"));
    identities.push_back(entered);

    if (const std::string problem = platform::sharedObjectHeaderProblem(path); !problem.empty())
      throw CandidateLoadError(fileLine(path, problem));
    // Taken before loading, so the digest describes the bytes as they stood before any code of the
    // object ran.
    const std::optional<std::string> sha256 = platform::fileSha256Hex(path);
    if (!sha256) throw CandidateLoadError(fileLine(path, "cannot be read"));
    // Optional so that construction can sit inside the try block while the object lives on after
    // it.
    std::optional<platform::SharedObject> object;
    try {
      object.emplace(path);
    } catch (const platform::Exception& e) {
      throw CandidateLoadError(fileLine(path, std::string("cannot be loaded: ") + e.what()));
    }
    LoadedCandidateFile file;
    try {
      file = ObjectCheck(*object).read(path);
    } catch (const ObjectCheck::Problem& problem) {
      throw CandidateLoadError(fileLine(path, problem.what));
    }
    // Set before the comparison below, and the file joins files_ only at the end of the pass, so
    // it is not compared with itself.
    file.sha256 = *sha256;
    // A byte copy of a file already given would only time the same code
    // twice under one name.
    for (const LoadedCandidateFile& earlier : loaded.files_)
      if (earlier.sha256 == file.sha256)
        throw CandidateLoadError(fileLine(path, "has the same bytes as " + earlier.path));
    for (const LoadedAlgorithm& algorithm : file.algorithms) {
      for (const LoadedCandidateFile& earlier : loaded.files_)
        for (const LoadedAlgorithm& other : earlier.algorithms)
          if (other.name == algorithm.name)
            throw CandidateLoadError(
                fileLine(path, "the algorithm name \"" + algorithm.name + "\" is also in " + earlier.path));
      // The count includes the algorithm itself, so 1 is normal and 2 means a repeated name.
      if (std::count_if(file.algorithms.begin(), file.algorithms.end(),
                        [&](const LoadedAlgorithm& a) { return a.name == algorithm.name; }) > 1)
        throw CandidateLoadError(fileLine(path, "the algorithm name \"" + algorithm.name + "\" appears twice"));
    }
    // The copies in file are addresses inside this object, so it has to be kept for as long as
    // they can be called.
    loaded.objects_.push_back(std::move(*object));
    loaded.files_.push_back(std::move(file));
  }
  for (const LoadedCandidateFile& file : loaded.files_)
    for (const LoadedAlgorithm& algorithm : file.algorithms)
      for (std::size_t copy = 0; copy < kCopiesPerAlgorithm; ++copy) {
        // A deque leaves its strings in place when it grows, so the pointers stored in entries_
        // stay valid; in a vector, growth would move short strings along with their characters.
        loaded.shownNames_.push_back(copyName(algorithm.name, copy));
        loaded.entries_.push_back({loaded.shownNames_.back().c_str(), algorithm.copies[copy]});
      }
  return loaded;
}

}  // namespace candidates
