/*
 * Keeps a pane's text as a list of lines, together with a caret line and an anchor line that mark
 * a selection of whole lines. The selection runs between anchor and caret in either direction, and
 * an anchor of -1 means there is none. Erasing, exchanging or clearing lines ends it, while adding
 * at the end leaves it alone. The free functions at the end keep no state.
 */
#include "ui/pane_lines.h"

#include <algorithm>
#include <cmath>

#include "platform/exception.h"
#include "platform/text_file.h"

namespace ui {

void PaneLines::checkIndex(int index) const {
  if (index < 0 || index >= count())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& PaneLines::at(int index) const {
  checkIndex(index);
  return lines_[index];
}

int PaneLines::add(const std::string& text) {
  const int first = count();
  if (text.find_first_of("\r\n") == std::string::npos) {
    lines_.push_back(text);
    return first;
  }
  std::vector<std::string> pieces = platform::splitTextLines(text);
  // Even when the split yields nothing, one empty line goes in, so the returned index names a line
  // that exists.
  if (pieces.empty()) pieces.emplace_back();
  for (std::string& piece : pieces) lines_.push_back(std::move(piece));
  return first;
}

void PaneLines::erase(int index) {
  checkIndex(index);
  lines_.erase(lines_.begin() + index);
  endSelection();
}

void PaneLines::exchange(int first, int second) {
  checkIndex(first);
  checkIndex(second);
  std::swap(lines_[first], lines_[second]);
  endSelection();
}

void PaneLines::clear() {
  lines_.clear();
  endSelection();
}

// Call it after the lines have changed, because the caret is clamped to the new count. The inner
// max keeps the upper bound at 0 for an empty list, where count() - 1 would fall below the lower
// bound.
void PaneLines::endSelection() {
  anchorLine_ = -1;
  caretLine_ = std::clamp(caretLine_, 0, std::max(0, count() - 1));
}

void PaneLines::setTabStops(const std::vector<double>& points) {
  tabStops_ = points;
  std::sort(tabStops_.begin(), tabStops_.end());
}

int PaneLines::selectionFirst() const { return anchorLine_ < 0 ? -1 : std::min(anchorLine_, caretLine_); }
int PaneLines::selectionLast() const { return anchorLine_ < 0 ? -1 : std::max(anchorLine_, caretLine_); }

void PaneLines::select(int anchor, int caret) {
  checkIndex(anchor);
  checkIndex(caret);
  anchorLine_ = anchor;
  caretLine_ = caret;
}

bool PaneLines::selectAll() {
  if (lines_.empty()) return false;
  anchorLine_ = 0;
  caretLine_ = count() - 1;
  return true;
}

bool PaneLines::moveCaret(int line, bool extend) {
  if (lines_.empty()) return false;
  if (!extend)
    anchorLine_ = -1;
  else if (anchorLine_ < 0)
    anchorLine_ = caretLine_;
  caretLine_ = std::clamp(line, 0, count() - 1);
  return true;
}

void PaneLines::placeCaret(int position) {
  anchorLine_ = -1;
  caretLine_ = lineAndColumn(position).first;
}

std::string PaneLines::selectedText() const {
  std::string text;
  // Without a selection the first index is -1 and the result stays empty.
  for (int i = selectionFirst(); i >= 0 && i <= selectionLast(); ++i) {
    text += lines_[i];
    text += '\n';
  }
  return text;
}

std::pair<int, int> PaneLines::lineAndColumn(int position) const {
  int remaining = position;
  int lineIndex = 0;
  while (lineIndex < count() && remaining > static_cast<int>(lines_[lineIndex].size())) {
    remaining -= static_cast<int>(lines_[lineIndex].size()) + 1;
    ++lineIndex;
  }
  if (lineIndex >= count()) {
    lineIndex = std::max(0, count() - 1);
    remaining = count() ? static_cast<int>(lines_[lineIndex].size()) : 0;
  }
  return {lineIndex, remaining};
}

std::optional<int> PaneLines::caretTarget(NavigationKey key, bool shift, bool control, int pageLines) const {
  switch (key) {
    case NavigationKey::Up: return caretLine_ - 1;
    case NavigationKey::Down: return caretLine_ + 1;
    case NavigationKey::PageUp: return caretLine_ - pageLines;
    case NavigationKey::PageDown: return caretLine_ + pageLines;
    case NavigationKey::Left: return shift ? std::optional<int>(caretLine_ - 1) : std::nullopt;
    case NavigationKey::Right: return shift ? std::optional<int>(caretLine_ + 1) : std::nullopt;
    case NavigationKey::Home: return control ? std::optional<int>(0) : std::nullopt;
    case NavigationKey::End: return control ? std::optional<int>(count() - 1) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<int> radioTarget(NavigationKey key, int current, int count) {
  if (count <= 0) return std::nullopt;
  switch (key) {
    case NavigationKey::Up:
    case NavigationKey::Left: return current < 0 ? 0 : std::max(0, current - 1);
    case NavigationKey::Down:
    case NavigationKey::Right: return current < 0 ? 0 : std::min(count - 1, current + 1);
    case NavigationKey::Home: return 0;
    case NavigationKey::End: return count - 1;
    default: return std::nullopt;
  }
}

// The stops must be ascending, as setTabStops leaves them, since the first one beyond x wins.
double nextTabPosition(double x, const std::vector<double>& stopsInPoints, double pixelsPerPoint) {
  for (double stop : stopsInPoints)
    if (stop * pixelsPerPoint > x + 0.01) return stop * pixelsPerPoint;
  const double last = stopsInPoints.empty() ? 0 : stopsInPoints.back() * pixelsPerPoint;
  const double step = kDefaultTabPoints * pixelsPerPoint;
  // Past the last stop, default steps are counted from it: with last 0, step 50 and x 120, the
  // result is 150. The tiny addend keeps rounding from placing an x that sits on a step just
  // before it.
  return last + step * (std::floor((x - last) / step + 1e-9) + 1);
}

}  // namespace ui
