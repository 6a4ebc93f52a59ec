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

constexpr int kMargin = 1;  // pixels between the pane's edge and the text

// Draws or measures one line in the pane's font.
template <class DrawPiece>
double layOutLine(const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  const QFontMetricsF& metrics, DrawPiece&& draw) {
  return ui::layOutLine(line, stops, pixelsPerPoint, [&](double x, const std::string& bytes) {
    const QString piece = detail::toDisplay(bytes);
    draw(x, piece);
    return metrics.horizontalAdvance(piece);
  });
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
    return layOutLine(line, edit_.tabStops(), pixelsPerPoint(), QFontMetricsF(font()),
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
      for (const std::string& line : edit_.lines()) widest_ = std::max(widest_, lineWidth(line));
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
      layOutLine(edit_.text_.all()[i], edit_.tabStops(), pixelsPerPoint(), metrics,
                 [&](double x, const QString& piece) {
                   painter.drawText(QPointF(left + x, y + metrics.ascent()), piece);
                 });
      if (i == edit_.text_.caretLine() && hasFocus()) {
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
    if (const std::optional<NavigationKey> key = detail::navigationKeyOf(event->key())) {
      if (const std::optional<int> target = edit_.text_.caretTarget(*key, shift, control, visibleLines())) {
        edit_.moveCaretLine(*target, shift);
        return;
      }
      // Home and End without Ctrl go to the lines' left and right end;
      // Left and Right without Shift scroll sideways.
      if (*key == NavigationKey::Home || *key == NavigationKey::End) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(*key == NavigationKey::Home ? bar->minimum() : bar->maximum());
        return;
      }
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

const std::string& RichEdit::line(int index) const { return text_.at(index); }

void RichEdit::addLine(const std::string& line) {
  for (int i = text_.add(line); i < lineCount(); ++i) pane()->refresh(false, &text_.all()[i]);
}

void RichEdit::deleteLine(int index) {
  text_.erase(index);
  linesChanged(true);
}

void RichEdit::exchangeLines(int first, int second) {
  text_.exchange(first, second);
  pane()->viewport()->update();
}

void RichEdit::clear() {
  text_.clear();
  selStart_ = 0;
  linesChanged(true);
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
  pane()->viewport()->update();
}

void RichEdit::copyToClipboard() const {
  if (!text_.hasSelection()) return;
  QGuiApplication::clipboard()->setText(detail::toDisplay(selectedText()));
}

void RichEdit::moveCaretLine(int line, bool extend) {
  if (text_.moveCaret(line, extend)) showCaretLine();
}

void RichEdit::showCaretLine() {
  const int line = text_.caretLine();
  QScrollBar* vertical = pane()->verticalScrollBar();
  if (line < vertical->value())
    vertical->setValue(line);
  else if (line >= vertical->value() + vertical->pageStep())
    vertical->setValue(line - vertical->pageStep() + 1);
  pane()->viewport()->update();
}

void RichEdit::linesChanged(bool widthMayShrink) { pane()->refresh(widthMayShrink, nullptr); }

void RichEdit::setTabStops(const std::vector<double>& points) {
  text_.setTabStops(points);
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
  text_.placeCaret(selStart_);
  pane()->viewport()->update();
}

int RichEdit::firstVisibleLine() const { return pane()->verticalScrollBar()->value(); }

void RichEdit::scrollToCaret() {
  const auto [lineIndex, remaining] = text_.lineAndColumn(selStart_);
  PaneWidget* p = pane();
  p->updateRanges();
  QScrollBar* vertical = p->verticalScrollBar();
  if (lineIndex < vertical->value())
    vertical->setValue(lineIndex);
  else if (lineIndex >= vertical->value() + vertical->pageStep())
    vertical->setValue(lineIndex - vertical->pageStep() + 1);
  const double column =
      lineCount() ? p->lineWidth(text_.all()[lineIndex].substr(0, static_cast<std::size_t>(remaining))) : 0;
  QScrollBar* horizontal = p->horizontalScrollBar();
  if (column < horizontal->value() || column > horizontal->value() + p->viewport()->width() - 2 * kMargin)
    horizontal->setValue(static_cast<int>(column));
  p->viewport()->update();
}

void RichEdit::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines()); }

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
  for (const std::string& line : lines()) {
    if (y + lineHeight > pageHeight) {
      if (!printer.newPage()) throw platform::Exception("Printing failed");
      y = 0;
    }
    layOutLine(line, tabStops(), pixelsPerPoint, metrics, [&](double x, const QString& piece) {
      painter.drawText(QPointF(x, y + metrics.ascent()), piece);
    });
    y += lineHeight;
  }
  if (!painter.end()) throw platform::Exception("Printing failed");
}

}  // namespace ui
