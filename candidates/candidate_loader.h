// People's own routines, loaded from shared objects built with the kit
// (tiltyard/candidate.h): every file checked before anything of it runs or
// is read, its algorithms turned into entries that follow the 69.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "candidates/candidate_list.h"
#include "candidates/candidate_table.h"
#include "platform/shared_object.h"

namespace candidates {

// One line naming the file and what is wrong with it.
class CandidateLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LoadedAlgorithm {
  std::string name;  // CompareStr_AUTHOR_KIND_VERSION, without the copy letter
  std::array<TCompareStrFunction, kCopiesPerAlgorithm> copies;
  std::uint32_t size = 0;  // of each copy, in bytes
};

struct LoadedCandidateFile {
  std::string path;    // absolute, as loaded
  std::string sha256;  // of the file's bytes, 64 lower-case hexadecimal digits
  std::uint32_t kitVersion = 0;
  std::vector<LoadedAlgorithm> algorithms;
};

// The loaded objects stay loaded as long as this lives.
class LoadedCandidates {
 public:
  LoadedCandidates() = default;

  // Loads the files in the order given. A relative name is taken relative
  // to the current directory and the file loaded by its absolute path. The
  // first file that fails throws CandidateLoadError; nothing stays loaded.
  static LoadedCandidates load(const std::vector<std::string>& files);

  const std::vector<LoadedCandidateFile>& files() const { return files_; }
  // Each loaded algorithm's copies a to d ("..._a" to "..._d"), in the
  // order of the files and of the algorithms in each; the names live as
  // long as this object.
  const std::vector<CandidateEntry>& entries() const { return entries_; }

 private:
  std::vector<platform::SharedObject> objects_;
  std::vector<LoadedCandidateFile> files_;
  std::deque<std::string> shownNames_;
  std::vector<CandidateEntry> entries_;
};

// Why name cannot be an algorithm's name (CompareStr_AUTHOR_KIND_VERSION:
// ASCII letters and digits in at least three parts joined by single
// underscores, short enough for the report line, none of the built-in
// ones); empty when it can.
std::string algorithmNameProblem(const std::string& name);

}  // namespace candidates
