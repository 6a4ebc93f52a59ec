// The report pane: a read-only, scrolling view of 8-bit lines with paragraph
// tab stops. The lines live in memory and are drawn on the next repaint, so
// reordering hundreds of them costs no more than swapping strings. The user
// selects whole lines (mouse, Shift with the arrow keys, Ctrl+A) and copies
// them as text (Ctrl+C).
// Win32 backend: the same interface as the Qt one; printing goes to the
// default printer through the Windows print API.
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

  TColor color() const { return color_; }
  void setColor(TColor color);

  // The caret as a character position (each line break counts as one).
  int selStart() const { return selStart_; }
  void setSelStart(int position);
  // Scrolls so the caret's line and column are in view.
  void scrollToCaret();
  // The line at the top of the view.
  int firstVisibleLine() const { return firstLine_; }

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
  // Puts selectedText() on the clipboard (as the system's text, with CR LF
  // line breaks); nothing selected leaves it alone.
  void copyToClipboard() const;

  // The lines as plain 8-bit text, CR LF after each; replaces the file.
  void saveToFile(const std::string& fileName) const;
  // Prints the lines as one job named by the title, on the default printer.
  void print(const std::string& title) const;

  // The window procedure's side.
  void paint();
  void scrolled(bool vertical, int request, int trackPosition);
  void resized() override;
  // A key went down (a virtual-key code); true when the pane acted on it.
  bool keyPressed(unsigned virtualKey, bool shift, bool control);
  // The left button at a height in the pane, and the mouse moving with it
  // held down; the context menu at a point of the screen.
  void mousePressed(int y, bool shift);
  void mouseDragged(int y);
  void contextMenu(int screenX, int screenY);

 private:
  void linesChanged(bool widthMayShrink, const std::string* added = nullptr);
  void moveCaretLine(int line, bool extend);
  void showCaretLine();
  int lineAt(int y) const;
  void updateScrollRanges();
  double lineWidth(const std::string& line) const;
  int lineHeight() const;
  int visibleLines() const;

  PaneLines text_;
  TColor color_;
  int selStart_ = 0;
  int firstLine_ = 0;
  int firstPixel_ = 0;
  double widest_ = 0;
  bool widthKnown_ = true;
};

}  // namespace ui
