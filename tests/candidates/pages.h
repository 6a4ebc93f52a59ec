// Whole pages of memory whose access the tests choose, page by page: the
// system's mapping calls behind one small interface.
#pragma once

#include <cstddef>

namespace testsupport {

class Pages {
 public:
  // count readable and writable pages.
  explicit Pages(std::size_t count);
  ~Pages();
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  static std::size_t pageSize();
  char* data() const { return data_; }
  // Makes page `index` inaccessible: any read or write there faults.
  void denyAccess(std::size_t index);

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace testsupport
