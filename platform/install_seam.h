// The one shape of the places where a test puts its stand-in for a service
// of the program (the counter, the processor, the window's sinks): the seam
// holds the service in use, a test installs its own and puts the previous
// one back, most simply through the scoped guard.
#pragma once

#include <atomic>

namespace platform {

template <class Service>
class InstallSeam {
 public:
  // The fallback is the service in use when none is installed; null for a
  // seam that may be empty.
  constexpr explicit InstallSeam(Service* fallback = nullptr) : fallback_(fallback), installed_(fallback) {}
  InstallSeam(const InstallSeam&) = delete;
  InstallSeam& operator=(const InstallSeam&) = delete;

  // Atomic, since probe threads may read while the window thread waits; on
  // x86 the read is a plain load, so timed code pays nothing for it.
  Service* installed() const { return installed_.load(std::memory_order_acquire); }
  // Installs the service (null: the fallback) and returns the one it
  // replaces. The caller keeps ownership and puts the previous one back
  // before destroying its own.
  Service* install(Service* service) {
    return installed_.exchange(service ? service : fallback_, std::memory_order_acq_rel);
  }

 private:
  Service* const fallback_;
  std::atomic<Service*> installed_;
};

// Installs a service through the layer's install function for the
// lifetime of the object, then puts back the one installed before it
// (guards nest).
template <class Service, Service* (*Install)(Service*)>
class ScopedInstall {
 public:
  explicit ScopedInstall(Service& service) : previous_(Install(&service)) {}
  ~ScopedInstall() { Install(previous_); }
  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

 private:
  Service* previous_;
};

}  // namespace platform
