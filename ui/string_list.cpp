// String list storage and its text files.
#include "ui/string_list.h"

#include "platform/exception.h"
#include "platform/text_file.h"

namespace ui {

const std::string& StringList::operator[](int index) const {
  if (index < 0 || index >= count())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
  return lines_[index];
}

// If loading throws, the assignment never happens and the old lines stay.
void StringList::loadFromFile(const std::string& fileName) { lines_ = platform::loadTextLines(fileName); }

void StringList::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines_); }

}  // namespace ui
