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

constexpr int kMargin = 1;  // pixels between the pane's edge and the text

// Draws or measures one line in the font selected into the device context.
template <class DrawPiece>
double layOutLine(HDC dc, const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  DrawPiece&& draw) {
  return ui::layOutLine(line, stops, pixelsPerPoint, [&](double x, const std::string& piece) {
    draw(x, piece);
    SIZE size{};
    GetTextExtentPoint32A(dc, piece.data(), static_cast<int>(piece.size()), &size);
    return static_cast<double>(size.cx);
  });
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

const std::string& RichEdit::line(int index) const { return text_.at(index); }

double RichEdit::lineWidth(const std::string& line) const {
  PaneDc dc(widget());
  return layOutLine(dc.get(), line, tabStops(), pixelsPerPoint(dc.get()), [](double, const std::string&) {});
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
  for (int i = text_.add(line); i < lineCount(); ++i) linesChanged(false, &text_.all()[i]);
}

void RichEdit::deleteLine(int index) {
  text_.erase(index);
  linesChanged(true);
}

void RichEdit::exchangeLines(int first, int second) {
  text_.exchange(first, second);
  InvalidateRect(widget(), nullptr, FALSE);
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
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::copyToClipboard() const {
  if (!text_.hasSelection()) return;
  std::string text;
  for (char c : selectedText()) {
    if (c == '\n') text += '\r';
    text += c;
  }
  if (!OpenClipboard(widget())) throw platform::Exception("Cannot open the clipboard");
  struct Closer {
    ~Closer() { CloseClipboard(); }
  } closer;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) throw platform::Exception("Out of memory");
  char* bytes = static_cast<char*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), bytes);
  bytes[text.size()] = '\0';
  GlobalUnlock(memory);
  // The clipboard owns the memory once it has taken it.
  if (!SetClipboardData(CF_TEXT, memory)) {
    GlobalFree(memory);
    throw platform::Exception("Cannot copy to the clipboard");
  }
}

void RichEdit::moveCaretLine(int line, bool extend) {
  if (text_.moveCaret(line, extend)) showCaretLine();
}

void RichEdit::showCaretLine() {
  const int line = text_.caretLine();
  const int page = visibleLines();
  if (line < firstLine_)
    firstLine_ = line;
  else if (line >= firstLine_ + page)
    firstLine_ = line - page + 1;
  updateScrollRanges();
  InvalidateRect(widget(), nullptr, FALSE);
}

int RichEdit::lineAt(int y) const {
  const int line = firstLine_ + (y < 0 ? -1 : y / lineHeight());
  return std::clamp(line, 0, std::max(0, lineCount() - 1));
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
    for (const std::string& l : lines()) widest_ = std::max(widest_, lineWidth(l));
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
  text_.setTabStops(points);
  linesChanged(true);
}

void RichEdit::setColor(TColor color) {
  color_ = color;
  InvalidateRect(widget(), nullptr, FALSE);
}

// Setting the caret from code ends the user's selection, as it does in a
// Windows rich edit.
void RichEdit::setSelStart(int position) {
  selStart_ = std::max(0, position);
  text_.placeCaret(selStart_);
  InvalidateRect(widget(), nullptr, FALSE);
}

void RichEdit::scrollToCaret() {
  const auto [lineIndex, remaining] = text_.lineAndColumn(selStart_);
  updateScrollRanges();
  const int page = visibleLines();
  if (lineIndex < firstLine_)
    firstLine_ = lineIndex;
  else if (lineIndex >= firstLine_ + page)
    firstLine_ = lineIndex - page + 1;
  const double column =
      lineCount() ? lineWidth(line(lineIndex).substr(0, static_cast<std::size_t>(remaining))) : 0;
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
  TEXTMETRICA metrics;
  GetTextMetricsA(memory, &metrics);
  const int height = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  const double ppp = pixelsPerPoint(memory);
  const int left = kMargin - firstPixel_;
  const bool focused = GetFocus() == widget();
  for (int i = firstLine_, y = 0; i < lineCount() && y < r.bottom; ++i, y += height) {
    RECT row{0, y, r.right, y + height};
    const bool selected = i >= selectionFirst() && i <= selectionLast();
    if (selected) FillRect(memory, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    layOutLine(memory, lines()[i], tabStops(), ppp, [&](double x, const std::string& piece) {
      TextOutA(memory, left + static_cast<int>(std::lround(x)), y, piece.data(), static_cast<int>(piece.size()));
    });
    if (focused && i == text_.caretLine()) DrawFocusRect(memory, &row);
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

// The pane is read-only: keys select lines, copy them and scroll, and no
// key changes a line.
bool RichEdit::keyPressed(unsigned virtualKey, bool shift, bool control) {
  if (control && virtualKey == 'A') {
    selectAll();
    return true;
  }
  if (control && (virtualKey == 'C' || virtualKey == VK_INSERT)) {
    copyToClipboard();
    return true;
  }
  const std::optional<NavigationKey> key = detail::navigationKeyOf(virtualKey);
  if (!key) return false;
  if (const std::optional<int> target = text_.caretTarget(*key, shift, control, visibleLines())) {
    moveCaretLine(*target, shift);
    return true;
  }
  // Without Shift, Left and Right scroll sideways; without Ctrl, Home and
  // End go to the lines' left and right end.
  switch (*key) {
    case NavigationKey::Left: scrolled(false, SB_LINEUP, 0); break;
    case NavigationKey::Right: scrolled(false, SB_LINEDOWN, 0); break;
    case NavigationKey::Home: scrolled(false, SB_TOP, 0); break;
    case NavigationKey::End: scrolled(false, SB_BOTTOM, 0); break;
    default: break;
  }
  return true;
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

void RichEdit::contextMenu(int screenX, int screenY) {
  enum : UINT { kCopy = 1, kSelectAll = 2 };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (text_.hasSelection() ? 0 : MF_GRAYED), kCopy, "&Copy\tCtrl+C");
  AppendMenuA(menu, MF_STRING | (lineCount() > 0 ? 0 : MF_GRAYED), kSelectAll, "Select &All\tCtrl+A");
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screenX, screenY, 0, widget(), nullptr));
  DestroyMenu(menu);
  if (chosen == kCopy) copyToClipboard();
  if (chosen == kSelectAll) selectAll();
}

void RichEdit::saveToFile(const std::string& fileName) const { platform::saveTextLines(fileName, lines()); }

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
  for (const std::string& l : lines()) {
    if (!ok) break;
    if (y + height > pageHeight) {
      ok = EndPage(dc) > 0 && StartPage(dc) > 0;
      SelectObject(dc, font);
      y = 0;
    }
    layOutLine(dc, l, tabStops(), ppp, [&](double x, const std::string& piece) {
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
