// The tool's 8-bit texts as UTF-8 and back: each byte is the Latin-1 character of
// the same number, so every text is valid UTF-8 and its bytes can be recovered.
#pragma once

#include <string>
#include <string_view>

namespace reports {

std::string latin1ToUtf8(std::string_view text);
// The way back: each character's number as one byte. A character beyond
// Latin-1, or bytes that are no UTF-8, become '?'.
std::string utf8ToLatin1(std::string_view text);

}  // namespace reports
