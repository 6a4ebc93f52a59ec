// A shared object (a DLL on Windows) loaded by absolute path for the
// routines people bring, with what the loader must know before it reads a
// byte of it: whether the file is one this program can load, where its
// segments lie and how large its exported functions are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A range of the loaded object's memory: [begin, end).
struct MemoryRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  bool executable = false;
  bool contains(std::uintptr_t address, std::uintptr_t size) const {
    return address >= begin && address <= end && size <= end - address;
  }
};

// What is wrong with the file for loading into this program (it is not a
// 32-bit x86 shared object of this system's format), read from its header
// alone; empty when nothing is. Nothing of the file runs.
std::string sharedObjectHeaderProblem(const std::string& path);

class SharedObject {
 public:
  // Loads the object at path, which must be absolute: it is never searched
  // for. Its symbols stay local to it and are bound at once. Throws
  // platform::Exception with the system's reason.
  explicit SharedObject(const std::string& absolutePath);
  ~SharedObject();
  SharedObject(SharedObject&& other) noexcept;
  SharedObject& operator=(SharedObject&& other) noexcept;
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  // The address of an exported symbol of this object (not of its
  // dependencies), or null.
  const void* symbol(const char* name) const;
  // The object's loaded segments (ELF) or sections (PE).
  std::vector<MemoryRange> segments() const;
  // The size the object's dynamic symbol table gives the function that
  // starts at address; empty where there is none, or where the object
  // format carries no sizes (PE).
  std::optional<std::uint32_t> functionSize(const void* address) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace platform
