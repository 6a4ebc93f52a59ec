// The installed scratch of the catalogue runs.
#include "validation/catalogue_scratch.h"

namespace validation {
namespace {

thread_local CatalogueScratch* installed = nullptr;

}  // namespace

void CatalogueScratch::clear() {
  S1 = {};
  S2 = {};
  first.clear();
  second.clear();
}

CatalogueScratchInstallation::CatalogueScratchInstallation(CatalogueScratch& scratch)
    : scratch_(&scratch), previous_(installed) {
  installed = &scratch;
}

CatalogueScratchInstallation::~CatalogueScratchInstallation() {
  // After a fault the destructor of the test's lease never ran, so its strings are still here and
  // are released now.
  scratch_->clear();
  installed = previous_;
}

ScratchLease::ScratchLease() {
  if (installed) {
    scratch_ = installed;
    // Strings left by an earlier test must not reach this one.
    scratch_->clear();
  } else {
    // scratch_ then points into this object, which is why leases cannot be copied.
    scratch_ = &own_.emplace();
  }
}

ScratchLease::~ScratchLease() { scratch_->clear(); }

}  // namespace validation
