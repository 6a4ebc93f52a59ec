#include "platform/nearest_name.h"

#include <algorithm>

namespace platform {
namespace {

// Edit distance with adjacent transpositions counted as one edit: "hlep"
// is one slip away from "help".
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(std::string_view typed, const std::vector<std::string_view>& names) {
  // The start of a name is what people shorten to: "--sched".
  if (typed.size() >= 2)
    for (std::string_view name : names)
      if (name.substr(0, typed.size()) == typed) return std::string(name);
  std::string best;
  std::size_t bestDistance = 0;
  for (std::string_view name : names) {
    const std::size_t distance = editDistance(typed, name);
    if (distance > 2 || 2 * distance >= std::max(typed.size(), name.size())) continue;
    if (best.empty() || distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace platform
