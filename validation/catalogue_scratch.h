// Where the catalogue's tests keep the heap strings they hold while they call
// the candidate. A processor fault inside the candidate resumes at the
// runner's guard and abandons the frames in between without running their
// destructors; strings held in those frames would leak. The runner owns the
// scratch outside its guard, so whatever a faulting test held is released.
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_string.h"

namespace validation {

struct CatalogueScratch {
  platform::ByteString S1;
  platform::ByteString S2;
  std::vector<platform::ByteString> first;   // prebuilt strings of argument S1
  std::vector<platform::ByteString> second;  // prebuilt strings of argument S2

  void clear();
};

// Installs a scratch for the runs of the catalogue on this thread and
// empties it again when it ends.
class CatalogueScratchInstallation {
 public:
  explicit CatalogueScratchInstallation(CatalogueScratch& scratch);
  ~CatalogueScratchInstallation();
  CatalogueScratchInstallation(const CatalogueScratchInstallation&) = delete;
  CatalogueScratchInstallation& operator=(const CatalogueScratchInstallation&) = delete;

 private:
  CatalogueScratch* scratch_;
  CatalogueScratch* previous_;
};

// A test's hold on the scratch: the installed one, emptied for this test, or
// one of its own when a test runs on its own. Every test starts empty.
class ScratchLease {
 public:
  ScratchLease();
  ~ScratchLease();
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;

  CatalogueScratch* operator->() const { return scratch_; }

 private:
  std::optional<CatalogueScratch> own_;
  CatalogueScratch* scratch_;
};

}  // namespace validation
