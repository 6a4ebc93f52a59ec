/*
 * Turns a recorded text, one keyword per line, into the answers a fake processor gives. Register
 * values, brand, processor count and APIC IDs go straight into the caller's fake, while the clock
 * rate and the stall time come back in the result for the caller to apply. A value that cannot be
 * read ends the replay with an exception carrying the line's number, and the lines before it stay
 * loaded in the fake.
 */
#include "recorded_processor.h"

#include <sstream>
#include <stdexcept>

namespace {

std::uint32_t hexWord(std::istream& in) {
  std::string token;
  if (!(in >> token)) throw std::invalid_argument("missing value");
  std::size_t used = 0;
  const unsigned long value = std::stoul(token, &used, 16);
  // stoul stops quietly at the first character that is no hex digit, so without the length check
  // 12G would pass as 0x12.
  if (used != token.size() || value > 0xFFFFFFFFul) throw std::invalid_argument(token);
  return static_cast<std::uint32_t>(value);
}

std::string quoted(const std::string& line) {
  const std::size_t first = line.find('"');
  const std::size_t last = line.rfind('"');
  if (first == std::string::npos || last == first) throw std::invalid_argument("no quoted text");
  return line.substr(first + 1, last - first - 1);
}

}  // namespace

Recording replayRecording(const std::string& text, FakeProcessor& fake) {
  Recording recording;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // A # after the first quote may belong to the brand text and stays. Without a quote, find
    // gives npos, which is larger than any position, so the comment is cut.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos && line.find('"') > hash)
      line.erase(hash);
    std::istringstream in(line);
    std::string keyword;
    if (!(in >> keyword)) continue;
    try {
      if (keyword == "vendor") {
        std::string id;
        in >> id;
        fake.vendor(id, hexWord(in));
      } else if (keyword == "leaf") {
        std::string where;
        in >> where;
        const std::size_t dot = where.find('.');
        const auto leaf = static_cast<std::uint32_t>(std::stoul(where.substr(0, dot), nullptr, 16));
        const auto subLeaf = dot == std::string::npos
                                 ? 0u
                                 : static_cast<std::uint32_t>(std::stoul(where.substr(dot + 1), nullptr, 16));
        // Declarators are evaluated one after the other, which ties the words to their registers;
        // as plain call arguments their order would be open.
        const std::uint32_t eax = hexWord(in), ebx = hexWord(in), ecx = hexWord(in), edx = hexWord(in);
        fake.answer(leaf, {eax, ebx, ecx, edx}, subLeaf);
      } else if (keyword == "brand") {
        fake.brand(quoted(line));
      } else if (keyword == "logical") {
        in >> fake.logicalProcessors;
      } else if (keyword == "apic") {
        for (std::uint32_t id; in >> id;) fake.apicIdOnProcessor.push_back(id);
      } else if (keyword == "mhz") {
        in >> recording.mhz;
      } else if (keyword == "stall") {
        in >> recording.stallMs;
      } else {
        throw std::invalid_argument("unknown keyword " + keyword);
      }
      // The APIC loop ends by failing at the end of the line, so a failure counts as an error only
      // when text is left over.
      if (in.fail() && !in.eof()) throw std::invalid_argument("unreadable value");
    } catch (const std::exception& e) {
      throw std::runtime_error("recording line " + std::to_string(number) + ": " + e.what() +
                               ": " + line);
    }
  }
  return recording;
}
