// The 8-bit string of the whole tool: a reference-counted, copy-on-write byte
// string whose memory layout is the contract every CompareStr candidate reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Layout of a non-empty string, as the candidates see it:
//
//   ref - 8   int32 reference count (-1 for constants)
//   ref - 4   int32 length
//   ref       first character, at a multiple of 4 (heap strings: of 16)
//   ref + len zero byte; storage reaches at least to the end of the aligned
//             4-byte word that holds it, padding bytes zero
//
// The empty string is the null reference. Heap storage additionally keeps its
// capacity in the word at ref - 12, which no candidate reads.
struct ByteStringHeader {
  std::int32_t refCount;
  std::int32_t length;
};

// Statically allocated constant storage. kCapacity covers the characters, the
// zero byte and the zero padding up to the next multiple of 4.
template <std::size_t N>
struct alignas(16) ByteStringConstant {
  static constexpr std::size_t kCapacity = (N + 1 + 3) / 4 * 4;
  std::int32_t unused[2];  // keeps the characters 16-aligned like heap strings
  ByteStringHeader header;
  char chars[kCapacity];

  consteval explicit ByteStringConstant(const char (&text)[N + 1])
      : unused{0, 0}, header{-1, static_cast<std::int32_t>(N)}, chars{} {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
};

class ByteString {
 public:
  ByteString() noexcept = default;
  ByteString(const ByteString& other) noexcept;
  ByteString(ByteString&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
  ByteString& operator=(const ByteString& other) noexcept;
  ByteString& operator=(ByteString&& other) noexcept;
  ~ByteString() { release(); }

  // A new heap string holding a copy of the bytes (null when empty).
  static ByteString fromBytes(const void* bytes, std::size_t count);
  static ByteString fromBytes(std::string_view bytes) {
    return fromBytes(bytes.data(), bytes.size());
  }
  // A string referring to constant storage; copies share it, writes copy it.
  template <std::size_t N>
  static ByteString constant(const ByteStringConstant<N>& storage) noexcept {
    ByteString s;
    s.ref_ = N == 0 ? nullptr : const_cast<char*>(storage.chars);
    return s;
  }

  // The reference itself: null for the empty string, else the first character.
  // This is what candidates receive.
  const char* ref() const noexcept { return ref_; }
  // The length word (0 for null). A heap copy may have had it overwritten.
  std::int32_t length() const noexcept { return ref_ ? header()->length : 0; }
  bool empty() const noexcept { return length() == 0; }
  std::int32_t refCount() const noexcept { return ref_ ? header()->refCount : 0; }
  std::string_view bytes() const noexcept {
    return {ref_, static_cast<std::size_t>(length())};
  }
  unsigned char operator[](std::int32_t i) const noexcept {
    return static_cast<unsigned char>(ref_[i]);
  }

  void append(char byte);
  void append(const ByteString& tail);
  void prepend(char byte);

  // A copy in storage of its own with reference count 1, whatever this is.
  ByteString uniqueHeapCopy() const;
  // Overwrites the length word in place; only on a string that solely owns
  // its heap storage (a fresh uniqueHeapCopy), and never beyond its length.
  void overwriteLengthWord(std::int32_t newLength);

  friend bool operator==(const ByteString& a, const ByteString& b) noexcept {
    return a.bytes() == b.bytes();
  }

 private:
  ByteStringHeader* header() const noexcept {
    return reinterpret_cast<ByteStringHeader*>(ref_) - 1;
  }
  std::int32_t capacity() const noexcept;
  // Makes this the sole owner of heap storage for at least newLength
  // characters, keeping the current contents.
  void reserveUnique(std::int32_t newLength);
  void release() noexcept;

  char* ref_ = nullptr;
};

// Concatenation, as the tests write S1 + byte: builds a new string.
ByteString operator+(const ByteString& a, const ByteString& b);

}  // namespace platform
