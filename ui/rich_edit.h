// The report pane: a read-only, scrolling view of 8-bit lines with paragraph
// tab stops. The lines live in memory and are drawn on the next repaint, so
// reordering hundreds of them costs no more than swapping strings. The user
// selects whole lines (mouse, Shift with the arrow keys, Ctrl+A) and copies
// them as text (Ctrl+C).
#pragma once

#include <string>
#include <vector>

#include "ui/colors.h"
#include "ui/component.h"
#include "ui/pane_lines.h"

namespace ui {

class RichEdit : public Control {
 public:
  explicit RichEdit(NativeWindow parent);
  ~RichEdit() override;

  // The operations address report lines, never lines made by wrapping (the
  // pane does not wrap). An index outside the lines raises an error.
  int lineCount() const { return text_.count(); }
  const std::string& line(int index) const;
  // A text holding line breaks adds one line per piece.
  void addLine(const std::string& line);
  // The lines below move up by one.
  void deleteLine(int index);
  void exchangeLines(int first, int second);
  void clear();
  const std::vector<std::string>& lines() const { return text_.all(); }

  // Tab stops in points (1/72 inch) from the pane's left edge; they hold for
  // every line, also those added later.
  void setTabStops(const std::vector<double>& points);
  const std::vector<double>& tabStops() const { return text_.tabStops(); }
  // What columns are measured with: the width of a text in the pane's font
  // (TABs moving on to the stops), in pixels, and the pixels of a point on
  // the pane's screen, so a measure in pixels becomes stops in points.
  double textWidth(const std::string& text) const { return lineWidth(text); }
  double pixelsPerPoint() const;
  // Where the lines' left edge stands unscrolled, in pixels from the pane's
  // own left edge (past its frame and margin); how far the lines are
  // scrolled sideways; the width of the view they show in.
  int textLeft() const;
  int sidewaysOffset() const { return firstPixel(); }
  int textViewWidth() const { return viewWidth() - 2 * kTextMargin; }
  // Runs when the view has scrolled sideways (by the bar, a key, the caret
  // or a change of the lines) or changed its size, so what stands over the
  // pane's columns can follow.
  TNotifyEvent OnViewChanged;

  TColor color() const { return color_; }
  void setColor(TColor color);

  // The caret as a character position (each line break counts as one).
  int selStart() const { return selStart_; }
  void setSelStart(int position);
  // Scrolls so the caret's line and column are in view.
  void scrollToCaret();
  // The line at the top of the view.
  int firstVisibleLine() const { return firstLine(); }

  // The selected lines, first to last, or none (both -1). Selecting runs
  // from an anchor line to the caret line, in either direction; a change of
  // the lines other than adding one ends the selection.
  int selectionFirst() const { return text_.selectionFirst(); }
  int selectionLast() const { return text_.selectionLast(); }
  void selectLines(int anchor, int caret);
  void selectAll();
  void clearSelection();
  // The selected lines as text: the fields as they stand, TABs between
  // them, a line break after each line.
  std::string selectedText() const { return text_.selectedText(); }
  // Puts selectedText() on the clipboard; nothing selected leaves it alone.
  void copyToClipboard() const;

  // The lines as plain 8-bit text, CR LF after each; replaces the file.
  void saveToFile(const std::string& fileName) const;
  // Prints the lines as one job named by the title, on the default printer
  // or on the one set below.
  void print(const std::string& title) const;
  // The printer print() uses in place of the default one (tests print to
  // a file); not owned. Null puts the default printer back.
  void setPrinter(NativePrinter printer) { printer_ = printer; }

  // The window's side: a navigation key with its modifiers, a press of the
  // left button at a height in the pane and the mouse moving with it held
  // down. Every navigation key acts: it moves the caret line or scrolls.
  void keyPressed(NavigationKey key, bool shift, bool control);
  void mousePressed(int y, bool shift);
  void mouseDragged(int y);
  // The pane's font changed: the widest line is measured again.
  void layoutChanged();
  // The width of the widest line, measured again where a line may have left.
  double widestLine() const;

  struct Native;

 private:
  static constexpr int kTextMargin = 1;  // pixels between the pane's edge and the text

  void linesChanged(bool widthMayShrink, const std::string* added = nullptr);
  // The backend calls the first wherever the first pixel in view may have
  // moved (it runs OnViewChanged when it has), the second when the view's
  // size changed.
  void sidewaysPositionChecked();
  void viewResized();
  // Moves the caret line (and with extend the selection's end) as the keys
  // and the mouse do, and brings the caret line into view.
  void moveCaretLine(int line, bool extend);
  void showCaretLine();
  int lineAt(int y) const;

  // What the backend does: measures in the pane's font, tells the first
  // line and pixel in view and moves them, keeps the scroll bars in step
  // with the lines (updateScrollRanges measures the widest line if needed,
  // linesShown may leave that to the next paint), repaints later, scrolls
  // sideways for Left, Right, Home and End, and puts text on the clipboard.
  double lineWidth(const std::string& line) const;
  int lineHeight() const;
  int visibleLines() const;
  int viewWidth() const;
  int firstLine() const;
  void setFirstLine(int line);
  int firstPixel() const;
  void setFirstPixel(int pixel);
  void updateScrollRanges();
  void linesShown();
  void repaint() const;
  void scrollSideways(NavigationKey key);
  void putOnClipboard(const std::string& text) const;

  PaneLines text_;
  TColor color_;
  int selStart_ = 0;
  mutable double widest_ = 0;
  mutable bool widthKnown_ = true;
  int reportedFirstPixel_ = 0;
  NativePrinter printer_ = nullptr;
  detail::NativePart<Native> native_;
};

}  // namespace ui
