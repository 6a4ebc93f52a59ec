// The pane draws its lines itself in a window of its own class: the vertical
// scroll unit is one line, the horizontal one a pixel. Printing lays out the
// lines the same way on the default printer's page.
#include "ui/rich_edit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/exception.h"
#include "platform/text_file.h"
#include "ui/win32/win32_support.h"

#include <winspool.h>

namespace ui {
namespace {

constexpr int kMargin = 1;            // pixels between the pane's edge and the text
constexpr double kDefaultTab = 36.0;  // points between stops after the last set one

// Draws or measures one line: pieces between TABs, each TAB moving to the
// next stop right of the current position. Returns the line's width.
template <class DrawPiece>
double layOutLine(HDC dc, const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  DrawPiece&& draw) {
  double x = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string piece = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (!piece.empty()) {
      draw(x, piece);
      SIZE size{};
      GetTextExtentPoint32A(dc, piece.data(), static_cast<int>(piece.size()), &size);
      x += size.cx;
    }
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

double pixelsPerPoint(HDC dc) { return GetDeviceCaps(dc, LOGPIXELSX) / 72.0; }

// A device context of the pane with the tool's font selected, released on exit.
class PaneDc {
 public:
  explicit PaneDc(HWND window) : window_(window), dc_(GetDC(window)) {
    old_ = SelectObject(dc_, detail::toolFont());
  }
  ~PaneDc() {
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

RichEdit::RichEdit(NativeWindow parent)
    : Control(detail::createChild(detail::paneClassName(), "", WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, parent,
                                  WS_EX_CLIENTEDGE)),
      color_(clInfoBk) {
  updateScrollRanges();
}

RichEdit::~RichEdit() = default;

void RichEdit::checkIndex(int index) const {
  if (index < 0 || index >= lineCount())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& RichEdit::line(int index) const {
  checkIndex(index);
  return lines_[index];
}

double RichEdit::lineWidth(const std::string& line) const {
  PaneDc dc(widget());
  return layOutLine(dc.get(), line, tabStops_, pixelsPerPoint(dc.get()), [](double, const std::string&) {});
}

int RichEdit::lineHeight() const {
  PaneDc dc(widget());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc.get(), &metrics);
  return std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
}

int RichEdit::visibleLines() const {
  RECT r;
  GetClientRect(widget(), &r);
  return std::max(1, static_cast<int>(r.bottom) / lineHeight());
}

void RichEdit::addLine(const std::string& line) {
  if (line.find_first_of("\r\n") == std::string::npos) {
    lines_.push_back(line);
    linesChanged(false, &lines_.back());
    return;
  }
  std::vector<std::string> pieces = platform::splitTextLines(line);
  if (pieces.empty()) pieces.emplace_back();
  for (std::string& piece : pieces) {
    lines_.push_back(std::move(piece));
    linesChanged(false, &lines_.back());
  }
}

void RichEdit::deleteLine(int index) {
  checkIndex(index);
  lines_.erase(lines_.begin() + index);
  linesChanged(true);
}

void RichEdit::exchangeLines(int first, int second) {
  checkIndex(first);
  checkIndex(second);
  std::swap(lines_[first], lines_[second]);
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::clear() {
  lines_.clear();
  selStart_ = 0;
  linesChanged(true);
}

// The widest line is measured again only when a line may have left, and
// only when the pane next needs it, so a run of deletions measures once.
void RichEdit::linesChanged(bool widthMayShrink, const std::string* added) {
  if (widthMayShrink)
    widthKnown_ = false;
  else if (widthKnown_ && added)
    widest_ = std::max(widest_, lineWidth(*added));
  updateScrollRanges();
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::updateScrollRanges() {
  if (!widthKnown_) {
    widest_ = 0;
    for (const std::string& l : lines_) widest_ = std::max(widest_, lineWidth(l));
    widthKnown_ = true;
  }
  RECT r;
  GetClientRect(widget(), &r);
  const int page = visibleLines();
  firstLine_ = std::clamp(firstLine_, 0, std::max(0, lineCount() - page));
  SCROLLINFO vertical{sizeof vertical, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                      std::max(0, lineCount() - 1), static_cast<UINT>(page), firstLine_, 0};
  SetScrollInfo(widget(), SB_VERT, &vertical, TRUE);
  const int content = static_cast<int>(std::ceil(widest_)) + 2 * kMargin;
  firstPixel_ = std::clamp(firstPixel_, 0, std::max(0, content - static_cast<int>(r.right)));
  SCROLLINFO horizontal{sizeof horizontal, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                        std::max(0, content - 1), static_cast<UINT>(std::max<LONG>(1, r.right)), firstPixel_, 0};
  SetScrollInfo(widget(), SB_HORZ, &horizontal, TRUE);
}

void RichEdit::setTabStops(const std::vector<double>& points) {
  tabStops_ = points;
  std::sort(tabStops_.begin(), tabStops_.end());
  linesChanged(true);
}

void RichEdit::setColor(TColor color) {
  color_ = color;
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::setSelStart(int position) { selStart_ = std::max(0, position); }

void RichEdit::scrollToCaret() {
  // Find the caret's line and column; a position past the end is the end.
  int remaining = selStart_;
  int lineIndex = 0;
  while (lineIndex < lineCount() && remaining > static_cast<int>(lines_[lineIndex].size())) {
    remaining -= static_cast<int>(lines_[lineIndex].size()) + 1;
    ++lineIndex;
  }
  if (lineIndex >= lineCount()) {
    lineIndex = std::max(0, lineCount() - 1);
    remaining = lineCount() ? static_cast<int>(lines_[lineIndex].size()) : 0;
  }
  updateScrollRanges();
  const int page = visibleLines();
  if (lineIndex < firstLine_)
    firstLine_ = lineIndex;
  else if (lineIndex >= firstLine_ + page)
    firstLine_ = lineIndex - page + 1;
  const double column =
      lineCount() ? lineWidth(lines_[lineIndex].substr(0, static_cast<std::size_t>(remaining))) : 0;
  RECT r;
  GetClientRect(widget(), &r);
  if (column < firstPixel_ || column > firstPixel_ + r.right - 2 * kMargin) firstPixel_ = static_cast<int>(column);
  updateScrollRanges();
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(widget(), &ps);
  RECT r;
  GetClientRect(widget(), &r);
  // Drawn off screen first, so a pane repainted after every benchmark line
  // does not flicker.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom));
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HBRUSH background = CreateSolidBrush(detail::toColorRef(color_));
  FillRect(memory, &r, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(memory, detail::toolFont());
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
  TEXTMETRICA metrics;
  GetTextMetricsA(memory, &metrics);
  const int height = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  const double ppp = pixelsPerPoint(memory);
  const int left = kMargin - firstPixel_;
  for (int i = firstLine_, y = 0; i < lineCount() && y < r.bottom; ++i, y += height) {
    layOutLine(memory, lines_[i], tabStops_, ppp, [&](double x, const std::string& piece) {
      TextOutA(memory, left + static_cast<int>(std::lround(x)), y, piece.data(), static_cast<int>(piece.size()));
    });
  }
  BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(widget(), &ps);
}

void RichEdit::scrolled(bool vertical, int request, int trackPosition) {
  int& position = vertical ? firstLine_ : firstPixel_;
  const int page = vertical ? visibleLines() : 32;
  const int step = vertical ? 1 : 8;
  switch (request) {
    case SB_LINEUP: position -= step; break;
    case SB_LINEDOWN: position += step; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = trackPosition; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = vertical ? lineCount() : 1 << 30; break;
    default: return;
  }
  position = std::max(0, position);
  updateScrollRanges();
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::resized() {
  updateScrollRanges();
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines_); }

void RichEdit::print(const std::string& title) const {
  DWORD size = 0;
  GetDefaultPrinterA(nullptr, &size);
  std::string printer(size, '\0');
  if (size == 0 || !GetDefaultPrinterA(printer.data(), &size))
    throw platform::Exception("There is no default printer");
  printer.resize(printer.find('\0'));
  HDC dc = CreateDCA("WINSPOOL", printer.c_str(), nullptr, nullptr);
  if (!dc) throw platform::Exception("Printing failed");
  struct DcCloser {
    HDC dc;
    ~DcCloser() { DeleteDC(dc); }
  } closer{dc};
  DOCINFOA job{};
  job.cbSize = sizeof job;
  job.lpszDocName = title.c_str();
  if (StartDocA(dc, &job) <= 0) throw platform::Exception("Printing failed");
  // The pane's font at its size on screen, as points, so the page shows the
  // text as large as the screen does at 96 pixels per inch.
  LOGFONTA face{};
  GetObjectA(detail::toolFont(), sizeof face, &face);
  const double points = std::abs(face.lfHeight) * 72.0 / 96.0;
  face.lfHeight = -static_cast<LONG>(std::lround(points * GetDeviceCaps(dc, LOGPIXELSY) / 72.0));
  HFONT font = CreateFontIndirectA(&face);
  const int pageHeight = GetDeviceCaps(dc, VERTRES);
  bool ok = StartPage(dc) > 0;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  const int height = metrics.tmHeight + metrics.tmExternalLeading;
  const double ppp = GetDeviceCaps(dc, LOGPIXELSX) / 72.0;
  int y = 0;
  for (const std::string& l : lines_) {
    if (!ok) break;
    if (y + height > pageHeight) {
      ok = EndPage(dc) > 0 && StartPage(dc) > 0;
      SelectObject(dc, font);
      y = 0;
    }
    layOutLine(dc, l, tabStops_, ppp, [&](double x, const std::string& piece) {
      TextOutA(dc, static_cast<int>(std::lround(x)), y, piece.data(), static_cast<int>(piece.size()));
    });
    y += height;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ok = ok && EndPage(dc) > 0;
  if (!ok) {
    AbortDoc(dc);
    throw platform::Exception("Printing failed");
  }
  if (EndDoc(dc) <= 0) throw platform::Exception("Printing failed");
}

}  // namespace ui
