// The processor as its vendor documents it, for the run record and the
// timing warnings: read through the installed processor like every other
// identification.
#pragma once

#include <string>

namespace sysinfo {

// The vendor string, family, model and stepping with the extended fields
// applied as the vendor does, the brand string without its padding, and
// whether a hypervisor is present. All empty or zero without CPUID.
struct ProcessorSignature {
  std::string vendor;
  int family = 0, model = 0, stepping = 0;
  std::string brand;
  bool hypervisor = false;
};
ProcessorSignature readProcessorSignature();

}  // namespace sysinfo
