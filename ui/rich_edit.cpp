// The pane's rules on every system: the line operations, the selection, the
// caret line kept in view, what the keys and the mouse do, and the widest
// line, measured again only when a line may have left.
#include "ui/rich_edit.h"

#include <algorithm>

#include "platform/text_file.h"

namespace ui {

const std::string& RichEdit::line(int index) const { return text_.at(index); }

void RichEdit::addLine(const std::string& line) {
  for (int i = text_.add(line); i < lineCount(); ++i) linesChanged(false, &text_.all()[i]);
}

void RichEdit::deleteLine(int index) {
  text_.erase(index);
  linesChanged(true);
}

void RichEdit::exchangeLines(int first, int second) {
  text_.exchange(first, second);
  repaint();
}

void RichEdit::clear() {
  text_.clear();
  selStart_ = 0;
  linesChanged(true);
}

void RichEdit::setTabStops(const std::vector<double>& points) {
  text_.setTabStops(points);
  linesChanged(true);
}

void RichEdit::setColor(TColor color) {
  color_ = color;
  repaint();
}

// Setting the caret from code ends the user's selection, as it does in a
// Windows rich edit.
void RichEdit::setSelStart(int position) {
  selStart_ = std::max(0, position);
  text_.placeCaret(selStart_);
  repaint();
}

void RichEdit::scrollToCaret() {
  const auto [lineIndex, remaining] = text_.lineAndColumn(selStart_);
  updateScrollRanges();
  const int page = visibleLines();
  if (lineIndex < firstLine())
    setFirstLine(lineIndex);
  else if (lineIndex >= firstLine() + page)
    setFirstLine(lineIndex - page + 1);
  const double column =
      lineCount() ? lineWidth(line(lineIndex).substr(0, static_cast<std::size_t>(remaining))) : 0;
  if (column < firstPixel() || column > firstPixel() + viewWidth() - 2 * kTextMargin)
    setFirstPixel(static_cast<int>(column));
  repaint();
}

void RichEdit::selectLines(int anchor, int caret) {
  text_.select(anchor, caret);
  showCaretLine();
}

void RichEdit::selectAll() {
  if (text_.selectAll()) showCaretLine();
}

void RichEdit::clearSelection() {
  text_.clearSelection();
  repaint();
}

void RichEdit::copyToClipboard() const {
  if (text_.hasSelection()) putOnClipboard(selectedText());
}

void RichEdit::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines()); }

// Up and Down move the caret line, with Shift they extend the selection, as
// Shift with Left and Right does; Ctrl+Home and Ctrl+End go to the first and
// the last line. Without Shift, Left and Right scroll sideways; without
// Ctrl, Home and End go to the lines' left and right end.
void RichEdit::keyPressed(NavigationKey key, bool shift, bool control) {
  if (const std::optional<int> target = text_.caretTarget(key, shift, control, visibleLines()))
    moveCaretLine(*target, shift);
  else
    scrollSideways(key);
}

// A click selects its line, Shift+click and dragging extend from there.
void RichEdit::mousePressed(int y, bool shift) {
  if (lineCount() == 0) return;
  const int target = lineAt(y);
  if (shift)
    moveCaretLine(target, true);
  else
    selectLines(target, target);
}

void RichEdit::mouseDragged(int y) { moveCaretLine(lineAt(y), true); }

void RichEdit::layoutChanged() {
  widthKnown_ = false;
  updateScrollRanges();
}

double RichEdit::widestLine() const {
  if (!widthKnown_) {
    widest_ = 0;
    for (const std::string& each : lines()) widest_ = std::max(widest_, lineWidth(each));
    widthKnown_ = true;
  }
  return widest_;
}

void RichEdit::linesChanged(bool widthMayShrink, const std::string* added) {
  if (widthMayShrink)
    widthKnown_ = false;
  else if (widthKnown_ && added)
    widest_ = std::max(widest_, lineWidth(*added));
  linesShown();
}

void RichEdit::sidewaysPositionChecked() {
  const int now = firstPixel();
  if (now == reportedFirstPixel_) return;
  reportedFirstPixel_ = now;
  if (OnViewChanged) OnViewChanged(this);
}

void RichEdit::viewResized() {
  reportedFirstPixel_ = firstPixel();
  if (OnViewChanged) OnViewChanged(this);
}

void RichEdit::moveCaretLine(int line, bool extend) {
  if (text_.moveCaret(line, extend)) showCaretLine();
}

void RichEdit::showCaretLine() {
  const int line = text_.caretLine();
  const int page = visibleLines();
  if (line < firstLine())
    setFirstLine(line);
  else if (line >= firstLine() + page)
    setFirstLine(line - page + 1);
  repaint();
}

// The line under a height in the pane, held within the lines.
int RichEdit::lineAt(int y) const {
  const int line = firstLine() + (y < 0 ? -1 : y / lineHeight());
  return std::clamp(line, 0, std::max(0, lineCount() - 1));
}

}  // namespace ui
