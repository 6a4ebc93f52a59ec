// Heap storage, reference counting and copy-on-write of the 8-bit string.
#include "platform/byte_string.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {
namespace {

// Heap block: [capacity][refCount][length] then the characters. The block is
// 16-aligned and the prefix 16 bytes long, so the characters are 16-aligned.
constexpr std::size_t kPrefix = 16;
constexpr std::align_val_t kAlign{16};

std::int32_t* capacityWord(char* ref) { return reinterpret_cast<std::int32_t*>(ref) - 3; }

std::int32_t roundedCapacity(std::int32_t length) {
  // Room for the zero byte and the rest of its aligned 4-byte word.
  return (length + 1 + 3) / 4 * 4;
}

char* allocate(std::int32_t capacity, std::int32_t length) {
  auto* block = static_cast<char*>(::operator new(kPrefix + capacity, kAlign));
  char* ref = block + kPrefix;
  *capacityWord(ref) = capacity;
  auto* header = reinterpret_cast<ByteStringHeader*>(ref) - 1;
  header->refCount = 1;
  header->length = length;
  std::memset(ref + length, 0, capacity - length);
  return ref;
}

void deallocate(char* ref) { ::operator delete(ref - kPrefix, kAlign); }

}  // namespace

ByteString::ByteString(const ByteString& other) noexcept : ref_(other.ref_) {
  if (ref_ && header()->refCount > 0) ++header()->refCount;
}

ByteString& ByteString::operator=(const ByteString& other) noexcept {
  if (this != &other) {
    ByteString copy(other);
    *this = std::move(copy);
  }
  return *this;
}

ByteString& ByteString::operator=(ByteString&& other) noexcept {
  if (this != &other) {
    release();
    ref_ = other.ref_;
    other.ref_ = nullptr;
  }
  return *this;
}

void ByteString::release() noexcept {
  if (ref_ && header()->refCount > 0 && --header()->refCount == 0) deallocate(ref_);
  ref_ = nullptr;
}

ByteString ByteString::fromBytes(const void* bytes, std::size_t count) {
  ByteString s;
  if (count == 0) return s;
  if (count > 0x7FFFFFF0u) throw std::length_error("string too long");
  auto length = static_cast<std::int32_t>(count);
  s.ref_ = allocate(roundedCapacity(length), length);
  std::memcpy(s.ref_, bytes, count);
  return s;
}

std::int32_t ByteString::capacity() const noexcept {
  // Constants and shared storage are never written, so their capacity is moot.
  return header()->refCount == 1 ? *capacityWord(ref_) : 0;
}

void ByteString::reserveUnique(std::int32_t newLength) {
  if (ref_ && header()->refCount == 1 && newLength < capacity()) return;
  std::int32_t oldLength = length();
  std::int32_t wanted = roundedCapacity(newLength);
  // Grow geometrically so that appending byte by byte stays linear overall.
  std::int32_t grown = ref_ && header()->refCount == 1 ? capacity() + capacity() / 2 : 0;
  char* fresh = allocate(wanted > grown ? wanted : roundedCapacity(grown), oldLength);
  if (oldLength > 0) std::memcpy(fresh, ref_, oldLength);
  release();
  ref_ = fresh;
}

void ByteString::append(char byte) {
  std::int32_t n = length();
  reserveUnique(n + 1);
  ref_[n] = byte;
  ref_[n + 1] = 0;
  header()->length = n + 1;
}

void ByteString::append(const ByteString& tail) {
  std::int32_t extra = tail.length();
  if (extra == 0) return;
  if (ref_ == nullptr) {
    *this = tail;
    return;
  }
  ByteString keep(tail);  // tail may be this very string
  std::int32_t n = length();
  reserveUnique(n + extra);
  std::memcpy(ref_ + n, keep.ref_, extra);
  ref_[n + extra] = 0;
  header()->length = n + extra;
}

void ByteString::prepend(char byte) {
  std::int32_t n = length();
  reserveUnique(n + 1);
  std::memmove(ref_ + 1, ref_, n);
  ref_[0] = byte;
  ref_[n + 1] = 0;
  header()->length = n + 1;
}

ByteString ByteString::uniqueHeapCopy() const { return fromBytes(ref_, length()); }

void ByteString::overwriteLengthWord(std::int32_t newLength) {
  if (!ref_ || header()->refCount != 1 || newLength < 0 || newLength > length())
    throw std::logic_error("length word may only shrink on a solely owned heap string");
  header()->length = newLength;
}

ByteString operator+(const ByteString& a, const ByteString& b) {
  ByteString result = a;
  result.append(b);
  return result;
}

}  // namespace platform
