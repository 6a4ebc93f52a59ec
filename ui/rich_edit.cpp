// The pane draws its lines itself: a QAbstractScrollArea whose vertical
// scroll unit is one line and whose horizontal one is a pixel.
#include "ui/rich_edit.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/exception.h"
#include "ui/qt_bridge.h"
#include "platform/text_file.h"

namespace ui {
namespace {

constexpr int kMargin = 1;            // pixels between the pane's edge and the text
constexpr double kDefaultTab = 36.0;  // points between stops after the last set one

// Draws or measures one line: pieces between TABs, each TAB moving to the
// next stop right of the current position. Returns the line's width.
template <class DrawPiece>
double layOutLine(const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  const QFontMetricsF& metrics, DrawPiece&& draw) {
  double x = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const QString piece = detail::toDisplay(std::string_view(line).substr(start, tab - start));
    if (!piece.isEmpty()) draw(x, piece);
    x += metrics.horizontalAdvance(piece);
    if (tab == std::string::npos) return x;
    double next = 0;
    bool found = false;
    for (double stop : stops) {
      if (stop * pixelsPerPoint > x + 0.01) {
        next = stop * pixelsPerPoint;
        found = true;
        break;
      }
    }
    if (!found) {
      const double last = stops.empty() ? 0 : stops.back();
      const double step = kDefaultTab * pixelsPerPoint;
      next = last * pixelsPerPoint + step * (std::floor((x - last * pixelsPerPoint) / step + 1e-9) + 1);
    }
    x = next;
    start = tab + 1;
  }
}

}  // namespace

class RichEdit::PaneWidget : public QAbstractScrollArea {
 public:
  PaneWidget(QWidget* parent, RichEdit& edit) : QAbstractScrollArea(parent), edit_(edit) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
  }

  double pixelsPerPoint() const { return logicalDpiX() / 72.0; }

  double lineWidth(const std::string& line) const {
    return layOutLine(line, edit_.tabStops_, pixelsPerPoint(), QFontMetricsF(font()),
                      [](double, const QString&) {});
  }

  // Keeps the scroll ranges in step with the lines. The widest line is
  // measured again only when a line may have left, and only when the pane
  // next paints, so a run of deletions measures once.
  void refresh(bool widthMayShrink, const std::string* added) {
    if (widthMayShrink) {
      widthKnown_ = false;
    } else if (widthKnown_ && added) {
      widest_ = std::max(widest_, lineWidth(*added));
    }
    updateVerticalRange();
    if (widthKnown_) updateHorizontalRange();
    viewport()->update();
  }

  void updateRanges() {
    updateVerticalRange();
    updateHorizontalRange();
  }

  void updateVerticalRange() {
    verticalScrollBar()->setRange(0, std::max(0, edit_.lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
  }

  int lineHeight() const { return QFontMetrics(font()).lineSpacing(); }
  int visibleLines() const { return std::max(1, viewport()->height() / lineHeight()); }

  // The line under a point of the viewport, held within the lines.
  int lineAt(int y) const {
    const int line = verticalScrollBar()->value() + (y < 0 ? -1 : y / lineHeight());
    return std::clamp(line, 0, std::max(0, edit_.lineCount() - 1));
  }

  void updateHorizontalRange() {
    if (!widthKnown_) {
      widest_ = 0;
      for (const std::string& line : edit_.lines_) widest_ = std::max(widest_, lineWidth(line));
      widthKnown_ = true;
    }
    const int content = static_cast<int>(std::ceil(widest_)) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(8);
  }


 protected:
  void paintEvent(QPaintEvent*) override {
    if (!widthKnown_) updateHorizontalRange();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), detail::toQColor(edit_.color_));
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetricsF metrics(font());
    const int rowHeight = lineHeight();
    const int first = verticalScrollBar()->value();
    const double left = kMargin - horizontalScrollBar()->value();
    const int selectedFirst = edit_.selectionFirst();
    const int selectedLast = edit_.selectionLast();
    for (int i = first, y = 0; i < edit_.lineCount() && y < viewport()->height(); ++i, y += rowHeight) {
      const QRect row(0, y, viewport()->width(), rowHeight);
      const bool selected = i >= selectedFirst && i <= selectedLast;
      if (selected) painter.fillRect(row, palette().color(QPalette::Highlight));
      painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
      layOutLine(edit_.lines_[i], edit_.tabStops_, pixelsPerPoint(), metrics,
                 [&](double x, const QString& piece) {
                   painter.drawText(QPointF(left + x, y + metrics.ascent()), piece);
                 });
      if (i == edit_.caretLine_ && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = row;
        option.backgroundColor = selected ? palette().color(QPalette::Highlight) : detail::toQColor(edit_.color_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
      }
    }
  }

  // The pane is read-only: keys select lines, copy them and scroll, and no
  // key changes a line. Up and Down move the caret line, with Shift they
  // extend the selection, as Shift with Left and Right does; Ctrl+Home and
  // Ctrl+End go to the first and the last line.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::SelectAll)) {
      edit_.selectAll();
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      edit_.copyToClipboard();
      return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int caret = edit_.caretLine_;
    switch (event->key()) {
      case Qt::Key_Up: edit_.moveCaretLine(caret - 1, shift); return;
      case Qt::Key_Down: edit_.moveCaretLine(caret + 1, shift); return;
      case Qt::Key_PageUp: edit_.moveCaretLine(caret - visibleLines(), shift); return;
      case Qt::Key_PageDown: edit_.moveCaretLine(caret + visibleLines(), shift); return;
      case Qt::Key_Left:
      case Qt::Key_Right:
        if (shift) {
          edit_.moveCaretLine(caret + (event->key() == Qt::Key_Left ? -1 : 1), true);
          return;
        }
        break;  // scrolls sideways
      case Qt::Key_Home:
      case Qt::Key_End:
        if (control) {
          edit_.moveCaretLine(event->key() == Qt::Key_Home ? 0 : edit_.lineCount() - 1, shift);
        } else {
          QScrollBar* bar = horizontalScrollBar();
          bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        }
        return;
      default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
  }

  // A click selects its line, Shift+click and dragging extend from there.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || edit_.lineCount() == 0) {
      QAbstractScrollArea::mousePressEvent(event);
      return;
    }
    const int line = lineAt(event->position().toPoint().y());
    if (event->modifiers() & Qt::ShiftModifier)
      edit_.moveCaretLine(line, true);
    else
      edit_.selectLines(line, line);
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
      edit_.moveCaretLine(lineAt(event->position().toPoint().y()), true);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    // Where the system has one, the selection also goes to the primary
    // selection, for pasting with the middle button.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && edit_.selectionFirst() >= 0)
      clipboard->setText(detail::toDisplay(edit_.selectedText()), QClipboard::Selection);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"), [this] { edit_.copyToClipboard(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(edit_.selectionFirst() >= 0);
    QAction* all = menu.addAction(QStringLiteral("Select &All"), [this] { edit_.selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(edit_.lineCount() > 0);
    menu.exec(event->globalPos());
  }
  void focusInEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
  }
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
  }
  void changeEvent(QEvent* event) override {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
      widthKnown_ = false;
      updateRanges();
    }
  }

 private:
  RichEdit& edit_;
  double widest_ = 0;
  bool widthKnown_ = true;
  bool dragging_ = false;
};

RichEdit::RichEdit(QWidget* parent) : Control(new PaneWidget(parent, *this)), color_(clInfoBk) {}

RichEdit::~RichEdit() = default;

RichEdit::PaneWidget* RichEdit::pane() const { return static_cast<PaneWidget*>(widget()); }

void RichEdit::checkIndex(int index) const {
  if (index < 0 || index >= lineCount())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& RichEdit::line(int index) const {
  checkIndex(index);
  return lines_[index];
}

void RichEdit::addLine(const std::string& line) {
  if (line.find_first_of("\r\n") == std::string::npos) {
    lines_.push_back(line);
    pane()->refresh(false, &lines_.back());
    return;
  }
  std::vector<std::string> pieces = platform::splitTextLines(line);
  if (pieces.empty()) pieces.emplace_back();
  for (std::string& piece : pieces) {
    lines_.push_back(std::move(piece));
    pane()->refresh(false, &lines_.back());
  }
}

void RichEdit::deleteLine(int index) {
  checkIndex(index);
  lines_.erase(lines_.begin() + index);
  endSelection();
  linesChanged(true);
}

void RichEdit::exchangeLines(int first, int second) {
  checkIndex(first);
  checkIndex(second);
  std::swap(lines_[first], lines_[second]);
  endSelection();
  pane()->viewport()->update();
}

void RichEdit::clear() {
  lines_.clear();
  selStart_ = 0;
  endSelection();
  linesChanged(true);
}

// Lines that moved or left take the selection with them; the caret line
// stays within the lines.
void RichEdit::endSelection() {
  anchorLine_ = -1;
  caretLine_ = std::clamp(caretLine_, 0, std::max(0, lineCount() - 1));
}

int RichEdit::selectionFirst() const { return anchorLine_ < 0 ? -1 : std::min(anchorLine_, caretLine_); }
int RichEdit::selectionLast() const { return anchorLine_ < 0 ? -1 : std::max(anchorLine_, caretLine_); }

void RichEdit::selectLines(int anchor, int caret) {
  checkIndex(anchor);
  checkIndex(caret);
  anchorLine_ = anchor;
  moveCaretLine(caret, true);
}

void RichEdit::selectAll() {
  if (lines_.empty()) return;
  anchorLine_ = 0;
  moveCaretLine(lineCount() - 1, true);
}

void RichEdit::clearSelection() {
  anchorLine_ = -1;
  pane()->viewport()->update();
}

std::string RichEdit::selectedText() const {
  std::string text;
  for (int i = selectionFirst(); i >= 0 && i <= selectionLast(); ++i) {
    text += lines_[i];
    text += '\n';
  }
  return text;
}

void RichEdit::copyToClipboard() const {
  if (anchorLine_ < 0) return;
  QGuiApplication::clipboard()->setText(detail::toDisplay(selectedText()));
}

void RichEdit::moveCaretLine(int line, bool extend) {
  if (lines_.empty()) return;
  line = std::clamp(line, 0, lineCount() - 1);
  if (!extend)
    anchorLine_ = -1;
  else if (anchorLine_ < 0)
    anchorLine_ = caretLine_;
  caretLine_ = line;
  QScrollBar* vertical = pane()->verticalScrollBar();
  if (line < vertical->value())
    vertical->setValue(line);
  else if (line >= vertical->value() + vertical->pageStep())
    vertical->setValue(line - vertical->pageStep() + 1);
  pane()->viewport()->update();
}

void RichEdit::linesChanged(bool widthMayShrink) { pane()->refresh(widthMayShrink, nullptr); }

void RichEdit::setTabStops(const std::vector<double>& points) {
  tabStops_ = points;
  std::sort(tabStops_.begin(), tabStops_.end());
  linesChanged(true);
}

void RichEdit::setColor(TColor color) {
  color_ = color;
  pane()->viewport()->update();
}

// Setting the caret from code ends the user's selection, as it does in a
// Windows rich edit.
void RichEdit::setSelStart(int position) {
  selStart_ = std::max(0, position);
  anchorLine_ = -1;
  caretLine_ = lineAndColumn(selStart_).first;
  pane()->viewport()->update();
}

std::pair<int, int> RichEdit::lineAndColumn(int position) const {
  int remaining = position;
  int lineIndex = 0;
  while (lineIndex < lineCount() && remaining > static_cast<int>(lines_[lineIndex].size())) {
    remaining -= static_cast<int>(lines_[lineIndex].size()) + 1;
    ++lineIndex;
  }
  if (lineIndex >= lineCount()) {
    lineIndex = std::max(0, lineCount() - 1);
    remaining = lineCount() ? static_cast<int>(lines_[lineIndex].size()) : 0;
  }
  return {lineIndex, remaining};
}

int RichEdit::firstVisibleLine() const { return pane()->verticalScrollBar()->value(); }

void RichEdit::scrollToCaret() {
  const auto [lineIndex, remaining] = lineAndColumn(selStart_);
  PaneWidget* p = pane();
  p->updateRanges();
  QScrollBar* vertical = p->verticalScrollBar();
  if (lineIndex < vertical->value())
    vertical->setValue(lineIndex);
  else if (lineIndex >= vertical->value() + vertical->pageStep())
    vertical->setValue(lineIndex - vertical->pageStep() + 1);
  const double column =
      lineCount() ? p->lineWidth(lines_[lineIndex].substr(0, static_cast<std::size_t>(remaining))) : 0;
  QScrollBar* horizontal = p->horizontalScrollBar();
  if (column < horizontal->value() || column > horizontal->value() + p->viewport()->width() - 2 * kMargin)
    horizontal->setValue(static_cast<int>(column));
  p->viewport()->update();
}

void RichEdit::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines_); }

void RichEdit::print(const std::string& title) const {
  if (printer_) {
    print(*printer_, title);
    return;
  }
  if (QPrinterInfo::defaultPrinter().isNull())
    throw platform::Exception("There is no default printer");
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  print(printer, title);
}

void RichEdit::print(QPrinter& printer, const std::string& title) const {
  printer.setDocName(detail::toDisplay(title));
  QPainter painter;
  if (!painter.begin(&printer)) throw platform::Exception("Printing failed");
  // The pane's font at its size on screen, as points, so the page shows the
  // text as large as the screen does at 96 pixels per inch.
  QFont font = pane()->font();
  const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
  font.setPointSizeF(points);
  painter.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  const double pixelsPerPoint = printer.resolution() / 72.0;
  const double lineHeight = metrics.lineSpacing();
  const double pageHeight = printer.height();
  double y = 0;
  for (const std::string& line : lines_) {
    if (y + lineHeight > pageHeight) {
      if (!printer.newPage()) throw platform::Exception("Printing failed");
      y = 0;
    }
    layOutLine(line, tabStops_, pixelsPerPoint, metrics, [&](double x, const QString& piece) {
      painter.drawText(QPointF(x, y + metrics.ascent()), piece);
    });
    y += lineHeight;
  }
  if (!painter.end()) throw platform::Exception("Printing failed");
}

}  // namespace ui
