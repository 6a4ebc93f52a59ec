// What the report pane holds, apart from the window that shows it: the
// lines, the caret line, the selection of whole lines, and where a line's
// fields stand at the tab stops. Every window backend's pane keeps one, so
// the rules are the same whatever draws them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// The keys the pane and the radio group act on, apart from any window
// library's key codes.
enum class NavigationKey { Up, Down, Left, Right, Home, End, PageUp, PageDown };

class PaneLines {
 public:
  int count() const { return static_cast<int>(lines_.size()); }
  // An index outside the lines raises "List index out of bounds (i)".
  const std::string& at(int index) const;
  const std::vector<std::string>& all() const { return lines_; }
  void checkIndex(int index) const;

  // Adds the text as one line, or one line per piece when it holds line
  // breaks; returns the index of the first line added. Adding keeps the
  // selection.
  int add(const std::string& text);
  // Deleting, exchanging and clearing end the selection: the lines it
  // marked have moved or left.
  void erase(int index);
  void exchange(int first, int second);
  void clear();

  // Sorted; they hold for every line, also those added later.
  void setTabStops(const std::vector<double>& points);
  const std::vector<double>& tabStops() const { return tabStops_; }

  int caretLine() const { return caretLine_; }
  // The selected lines, first to last, or none (both -1). A selection runs
  // from an anchor line to the caret line, in either direction.
  int selectionFirst() const;
  int selectionLast() const;
  bool hasSelection() const { return anchorLine_ >= 0; }
  // Both lines must exist.
  void select(int anchor, int caret);
  // False when there is no line to select.
  bool selectAll();
  void clearSelection() { anchorLine_ = -1; }
  // Moves the caret line, held within the lines; with extend the selection
  // runs from where it started (or from the old caret line) to it, without
  // it ends. False when there are no lines.
  bool moveCaret(int line, bool extend);
  // Puts the caret on the line of a character position, as setting a
  // rich edit's caret from code does; it ends the selection.
  void placeCaret(int position);
  // The selected lines as text: the fields as they stand, TABs between
  // them, a line break after each line.
  std::string selectedText() const;

  // The line and column of a character position, each line break counting
  // as one; a position past the end is the end of the last line.
  std::pair<int, int> lineAndColumn(int position) const;

  // The line a key moves the caret to, or nothing where the key scrolls
  // sideways instead: Up and Down move by a line, Page Up and Page Down by
  // a page, Shift with Left and Right by a line, Ctrl with Home and End to
  // the first and the last line. The caller extends the selection with
  // Shift.
  std::optional<int> caretTarget(NavigationKey key, bool shift, bool control, int pageLines) const;

 private:
  void endSelection();

  std::vector<std::string> lines_;
  std::vector<double> tabStops_;
  int caretLine_ = 0;
  int anchorLine_ = -1;  // -1: nothing selected
};

// The entry of a radio group of count items a key chooses from the marked
// one (-1: none): Up and Left the previous, Down and Right the next, Home
// and End the first and the last, stopping at the ends; nothing for other
// keys or an empty group.
std::optional<int> radioTarget(NavigationKey key, int current, int count);

// Points between the default stops after the last set one.
inline constexpr double kDefaultTabPoints = 36.0;

// Where a TAB at x (pixels) moves to: the first stop right of x, after the
// last one the next multiple of the default step beyond it.
double nextTabPosition(double x, const std::vector<double>& stopsInPoints, double pixelsPerPoint);

// Lays out one line: the pieces between TABs, each TAB moving on to the
// next stop. draw(x, piece) is called for each piece that is not empty and
// must return its width in pixels. Returns the width of the whole line.
template <class DrawPiece>
double layOutLine(const std::string& line, const std::vector<double>& stopsInPoints, double pixelsPerPoint,
                  DrawPiece&& draw) {
  double x = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::size_t end = tab == std::string::npos ? line.size() : tab;
    if (end > start) x += draw(x, line.substr(start, end - start));
    if (tab == std::string::npos) return x;
    x = nextTabPosition(x, stopsInPoints, pixelsPerPoint);
    start = tab + 1;
  }
}

}  // namespace ui
