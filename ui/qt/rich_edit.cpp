// The pane's widget draws the lines itself: a QAbstractScrollArea whose
// vertical scroll unit is one line and whose horizontal one is a pixel.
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

#include "platform/exception.h"
#include "ui/qt/qt_bridge.h"

namespace ui {
namespace {

// Draws or measures one line in the pane's font.
template <class DrawPiece>
double layOutLine(const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  const QFontMetricsF& metrics, DrawPiece&& draw) {
  // The ui:: qualifier is needed: the bare name would find this five-argument helper, which hides
  // the shared one. Each piece is converted once, so the string that is drawn is also the one
  // whose width goes back to the layout.
  return ui::layOutLine(line, stops, pixelsPerPoint, [&](double x, const std::string& bytes) {
    const QString piece = detail::toDisplay(bytes);
    draw(x, piece);
    return metrics.horizontalAdvance(piece);
  });
}

}  // namespace

// Being nested in RichEdit, the widget class may read its private members, such as text_, color_
// and widthKnown_, without a friend declaration.
struct RichEdit::Native {
  class PaneWidget;
};

class RichEdit::Native::PaneWidget : public QAbstractScrollArea {
 public:
  PaneWidget(QWidget* parent, RichEdit& edit) : QAbstractScrollArea(parent), edit_(edit) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { edit_.sidewaysPositionChecked(); });
  }

  // Tab stops are in points: at 96 pixels per inch the factor is 1.333, so a stop at 72 points
  // lies 96 pixels in.
  double pixelsPerPoint() const { return logicalDpiX() / 72.0; }

  double lineWidth(const std::string& line) const {
    return layOutLine(line, edit_.tabStops(), pixelsPerPoint(), QFontMetricsF(font()),
                      [](double, const QString&) {});
  }

  void updateVerticalRange() {
    // The value is the index of the top line. With 100 lines and 20 visible the range is 0 to 80,
    // and 80 puts the last line at the bottom; fewer lines than fit give 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, edit_.lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
  }

  void updateHorizontalRange() {
    // May measure every line, since widestLine() does so while the width is unknown. A widest line
    // of 500.2 pixels gives 501 + 2 = 503, so a viewport of 400 scrolls up to 103.
    const int content = static_cast<int>(std::ceil(edit_.widestLine())) + 2 * kTextMargin;
    horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(8);
  }

  int lineHeight() const { return QFontMetrics(font()).lineSpacing(); }
  // Counts whole rows only: 205 pixels at 20 per row give 10. The floor of 1 keeps the page step
  // and the caret scrolling working in a very low pane.
  int visibleLines() const { return std::max(1, viewport()->height() / lineHeight()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Catches up on the measuring that linesShown() put off. It has to come before the scroll
    // value is read below, because a smaller range can pull that value back.
    if (!edit_.widthKnown_) updateHorizontalRange();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), detail::toQColor(edit_.color_));
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetricsF metrics(font());
    const int rowHeight = lineHeight();
    const int first = verticalScrollBar()->value();
    const double left = kTextMargin - horizontalScrollBar()->value();
    const int selectedFirst = edit_.selectionFirst();
    const int selectedLast = edit_.selectionLast();
    // Goes on until y passes the bottom edge, so a row that is only partly in view is drawn too,
    // though visibleLines() leaves it out.
    for (int i = first, y = 0; i < edit_.lineCount() && y < viewport()->height(); ++i, y += rowHeight) {
      const QRect row(0, y, viewport()->width(), rowHeight);
      // Without a selection both ends are -1, which no row index matches.
      const bool selected = i >= selectedFirst && i <= selectedLast;
      if (selected) painter.fillRect(row, palette().color(QPalette::Highlight));
      painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
      layOutLine(edit_.text_.all()[i], edit_.tabStops(), pixelsPerPoint(), metrics,
                 [&](double x, const QString& piece) {
                   // drawText takes the baseline, so the ascent is added to the top of the row.
                   painter.drawText(QPointF(left + x, y + metrics.ascent()), piece);
                 });
      if (i == edit_.text_.caretLine() && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Set after initFrom(), which fills in the whole widget's rectangle.
        option.rect = row;
        option.backgroundColor = selected ? palette().color(QPalette::Highlight) : detail::toQColor(edit_.color_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
      }
    }
  }

  // The pane is read-only: keys select lines, copy them and scroll, and no
  // key changes a line.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::SelectAll)) {
      edit_.selectAll();
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      edit_.copyToClipboard();
      return;
    }
    if (const std::optional<NavigationKey> key = detail::navigationKeyOf(event->key())) {
      edit_.keyPressed(*key, event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
      return;
    }
    // Keys not handled above go to the base class, so they can still reach the parent.
    QAbstractScrollArea::keyPressEvent(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || edit_.lineCount() == 0) {
      QAbstractScrollArea::mousePressEvent(event);
      return;
    }
    edit_.mousePressed(event->position().toPoint().y(), event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) edit_.mouseDragged(event->position().toPoint().y());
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
    edit_.updateScrollRanges();
    edit_.viewResized();
  }
  void changeEvent(QEvent* event) override {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) edit_.layoutChanged();
  }

 private:
  RichEdit& edit_;
  bool dragging_ = false;
};

namespace {

RichEdit::Native::PaneWidget* paneOf(const RichEdit& edit) {
  // The cast holds because the constructor gives Control a PaneWidget.
  return static_cast<RichEdit::Native::PaneWidget*>(edit.widget());
}

void printLines(QPrinter& printer, const std::string& title, const QFont& paneFont, const RichEdit& edit) {
  printer.setDocName(detail::toDisplay(title));
  QPainter painter;
  if (!painter.begin(&printer)) throw platform::Exception("Printing failed");
  // The pane's font at its size on the pane's screen, as points, so the
  // page keeps the text and the tab stops in the proportions the pane
  // shows (the stops are measured in that font).
  QFont font = paneFont;
  const double points = font.pixelSize() > 0 ? font.pixelSize() / edit.pixelsPerPoint() : font.pointSizeF();
  font.setPointSizeF(points);
  painter.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  const double pixelsPerPoint = printer.resolution() / 72.0;
  const double lineHeight = metrics.lineSpacing();
  const double pageHeight = printer.height();
  double y = 0;
  for (const std::string& line : edit.lines()) {
    if (y + lineHeight > pageHeight) {
      if (!printer.newPage()) throw platform::Exception("Printing failed");
      y = 0;
    }
    layOutLine(line, edit.tabStops(), pixelsPerPoint, metrics, [&](double x, const QString& piece) {
      painter.drawText(QPointF(x, y + metrics.ascent()), piece);
    });
    y += lineHeight;
  }
  if (!painter.end()) throw platform::Exception("Printing failed");
}

}  // namespace

// The widget is made before text_ and the other members exist, so its constructor may only store
// the reference to this object.
RichEdit::RichEdit(NativeWindow parent)
    : Control(new Native::PaneWidget(parent, *this)), color_(clInfoBk), native_(nullptr, nullptr) {}

RichEdit::~RichEdit() = default;

double RichEdit::lineWidth(const std::string& line) const { return paneOf(*this)->lineWidth(line); }
double RichEdit::pixelsPerPoint() const { return paneOf(*this)->pixelsPerPoint(); }
int RichEdit::textLeft() const { return paneOf(*this)->viewport()->x() + kTextMargin; }
int RichEdit::lineHeight() const { return paneOf(*this)->lineHeight(); }
int RichEdit::visibleLines() const { return paneOf(*this)->visibleLines(); }
int RichEdit::viewWidth() const { return paneOf(*this)->viewport()->width(); }
int RichEdit::firstLine() const { return paneOf(*this)->verticalScrollBar()->value(); }
void RichEdit::setFirstLine(int line) { paneOf(*this)->verticalScrollBar()->setValue(line); }
int RichEdit::firstPixel() const { return paneOf(*this)->horizontalScrollBar()->value(); }
void RichEdit::setFirstPixel(int pixel) { paneOf(*this)->horizontalScrollBar()->setValue(pixel); }

void RichEdit::updateScrollRanges() {
  paneOf(*this)->updateVerticalRange();
  paneOf(*this)->updateHorizontalRange();
}

// The widest line is measured again only when the pane next paints, so a
// run of deletions measures once.
void RichEdit::linesShown() {
  paneOf(*this)->updateVerticalRange();
  // While the width is known, as after addLine(), this costs no measuring of all lines.
  if (widthKnown_) paneOf(*this)->updateHorizontalRange();
  repaint();
}

// update() only schedules a paint, and Qt merges repeated requests, so a run of exchangeLines()
// calls is drawn once.
void RichEdit::repaint() const { paneOf(*this)->viewport()->update(); }

void RichEdit::scrollSideways(NavigationKey key) {
  // Lines added since the last paint may have widened the range.
  paneOf(*this)->updateHorizontalRange();
  QScrollBar* bar = paneOf(*this)->horizontalScrollBar();
  switch (key) {
    case NavigationKey::Left: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case NavigationKey::Right: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case NavigationKey::Home: bar->setValue(bar->minimum()); break;
    case NavigationKey::End: bar->setValue(bar->maximum()); break;
    default: break;
  }
}

void RichEdit::putOnClipboard(const std::string& text) const {
  QGuiApplication::clipboard()->setText(detail::toDisplay(text));
}

void RichEdit::print(const std::string& title) const {
  // A printer set by setPrinter() is used as it stands, without looking for a default one.
  if (printer_) {
    printLines(*printer_, title, paneOf(*this)->font(), *this);
    return;
  }
  if (QPrinterInfo::defaultPrinter().isNull()) throw platform::Exception("There is no default printer");
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  printLines(printer, title, paneOf(*this)->font(), *this);
}

}  // namespace ui
