// uname(2) and the os-release file, /etc first and /usr/lib as its fallback.
#include "platform/os_version.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "platform/os_error.h"

namespace platform {
namespace {

constexpr const char kDefaultPrettyName[] = "Linux";

// A value as the shell would read it: quotes removed, backslash escapes
// inside double quotes resolved.
std::string unquote(std::string_view value) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (quote != 0 && c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < value.size()) {
      out += value[++i];
    } else if (quote == 0 && (c == ' ' || c == '\t' || c == '#')) {
      break;  // an unquoted value ends at a blank or a comment
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string prettyNameFromOsRelease(std::string_view text) {
  constexpr std::string_view kKey = "PRETTY_NAME=";
  std::string found;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) continue;
    line.remove_prefix(start);
    if (line.substr(0, kKey.size()) == kKey) found = unquote(line.substr(kKey.size()));
  }
  return found.empty() ? kDefaultPrettyName : found;
}

OsRelease queryOsRelease() {
  utsname names{};
  if (uname(&names) != 0) raiseLastOsError();
  OsRelease release{kDefaultPrettyName, names.sysname, names.release, names.version};
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    release.prettyName = prettyNameFromOsRelease(text.str());
    break;
  }
  return release;
}

OsVersion queryOsVersion() { return queryOsRelease(); }

}  // namespace platform
