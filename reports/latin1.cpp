// The tool's 8-bit texts as UTF-8.
#include "reports/latin1.h"

namespace reports {

std::string latin1ToUtf8(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // Pure ASCII has the same bytes in both encodings, so it is copied whole.
  if (ascii) return std::string(text);
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into the continuation: 0xE9 becomes
      // 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string utf8ToLatin1(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The length of the sequence, from its lead byte; continuation bytes
    // that stand alone count as one.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Counts the lead byte too and stops at the first byte that is no continuation, so a cut
    // sequence never swallows the character after it.
    std::size_t continued = 1;
    while (continued < length && i + continued < text.size() &&
           (static_cast<unsigned char>(text[i + continued]) & 0xC0) == 0x80)
      ++continued;
    // Leads 0xC2 and 0xC3 cover exactly 0x80 to 0xFF: 0xC3 0xA9 gives back 0xE9. 0xC0 and 0xC1
    // would be overlong forms of ASCII.
    if (length == 2 && continued == 2 && lead >= 0xC2 && lead <= 0xC3)
      bytes += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
    else
      bytes += '?';
    i += continued;
  }
  return bytes;
}

}  // namespace reports
