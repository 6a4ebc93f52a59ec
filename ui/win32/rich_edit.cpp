// The pane draws its lines itself in a window of its own class: the vertical
// scroll unit is one line, the horizontal one a pixel. Printing lays out the
// lines the same way on the default printer's page.
#include "ui/rich_edit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/exception.h"
#include "platform/text_file.h"
#include "ui/win32/native_parts.h"

#include <winspool.h>

namespace ui {
namespace {

// Draws or measures one line in the font selected into the device context.
template <class DrawPiece>
double layOutLine(HDC dc, const std::string& line, const std::vector<double>& stops, double pixelsPerPoint,
                  DrawPiece&& draw) {
  // The piece is drawn first and measured after, and its width in device pixels goes back to the
  // shared layout. The ui:: matters: the bare name would find this template, which hides the
  // shared one here.
  return ui::layOutLine(line, stops, pixelsPerPoint, [&](double x, const std::string& piece) {
    draw(x, piece);
    SIZE size{};
    GetTextExtentPoint32A(dc, piece.data(), static_cast<int>(piece.size()), &size);
    return static_cast<double>(size.cx);
  });
}

double devicePixelsPerPoint(HDC dc) { return GetDeviceCaps(dc, LOGPIXELSX) / 72.0; }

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
      color_(clInfoBk),
      native_(detail::makeNative<Native>(*this)) {
  detail::attach(widget(), native_.get());
  updateScrollRanges();
}

RichEdit::~RichEdit() = default;

double RichEdit::lineWidth(const std::string& line) const {
  PaneDc dc(widget());
  return layOutLine(dc.get(), line, tabStops(), devicePixelsPerPoint(dc.get()), [](double, const std::string&) {});
}

double RichEdit::pixelsPerPoint() const {
  PaneDc dc(widget());
  return devicePixelsPerPoint(dc.get());
}

int RichEdit::textLeft() const {
  RECT frame;
  GetWindowRect(widget(), &frame);
  POINT origin{0, 0};
  ClientToScreen(widget(), &origin);
  return static_cast<int>(origin.x - frame.left) + kTextMargin;
}

int RichEdit::lineHeight() const {
  PaneDc dc(widget());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc.get(), &metrics);
  // Kept at 1 or more, because visibleLines divides by it.
  return std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
}

int RichEdit::visibleLines() const {
  RECT r;
  GetClientRect(widget(), &r);
  // Counts whole lines: 200 pixels with lines of 13 give 15. A view lower than one line still
  // counts as 1, so a page scroll moves.
  return std::max(1, static_cast<int>(r.bottom) / lineHeight());
}

int RichEdit::viewWidth() const {
  RECT r;
  GetClientRect(widget(), &r);
  return r.right;
}

int RichEdit::firstLine() const { return native_->firstLine; }

// Any value may come in: updateScrollRanges pulls it into range. Nothing in the pane is repainted
// here, so the caller has to see to that.
void RichEdit::setFirstLine(int line) {
  native_->firstLine = line;
  updateScrollRanges();
}

int RichEdit::firstPixel() const { return native_->firstPixel; }

void RichEdit::setFirstPixel(int pixel) {
  native_->firstPixel = pixel;
  updateScrollRanges();
}

void RichEdit::updateScrollRanges() {
  RECT r;
  GetClientRect(widget(), &r);
  const int page = visibleLines();
  int& first = native_->firstLine;
  first = std::clamp(first, 0, std::max(0, lineCount() - page));
  SCROLLINFO vertical{sizeof vertical, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                      std::max(0, lineCount() - 1), static_cast<UINT>(page), first, 0};
  SetScrollInfo(widget(), SB_VERT, &vertical, TRUE);
  const int content = static_cast<int>(std::ceil(widestLine())) + 2 * kTextMargin;
  int& firstPixel = native_->firstPixel;
  firstPixel = std::clamp(firstPixel, 0, std::max(0, content - static_cast<int>(r.right)));
  SCROLLINFO horizontal{sizeof horizontal, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                        std::max(0, content - 1), static_cast<UINT>(std::max<LONG>(1, r.right)), firstPixel, 0};
  SetScrollInfo(widget(), SB_HORZ, &horizontal, TRUE);
  sidewaysPositionChecked();
}

void RichEdit::linesShown() {
  updateScrollRanges();
  repaint();
}

void RichEdit::repaint() const { InvalidateRect(widget(), nullptr, FALSE); }

void RichEdit::scrollSideways(NavigationKey key) {
  switch (key) {
    // The horizontal requests have the same values as the vertical ones, so SB_LINEUP means left
    // here and SB_BOTTOM the far right.
    case NavigationKey::Left: native_->scrolled(false, SB_LINEUP, 0); break;
    case NavigationKey::Right: native_->scrolled(false, SB_LINEDOWN, 0); break;
    case NavigationKey::Home: native_->scrolled(false, SB_TOP, 0); break;
    case NavigationKey::End: native_->scrolled(false, SB_BOTTOM, 0); break;
    default: break;
  }
}

// As the system's text, with CR LF line breaks.
void RichEdit::putOnClipboard(const std::string& lines) const {
  std::string text;
  // Expects line breaks as a lone LF; one that already had its CR would get a second.
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  if (!OpenClipboard(widget())) throw platform::Exception("Cannot open the clipboard");
  // Closes the clipboard on the throws below too; left open, it would be blocked for other
  // programs.
  struct Closer {
    ~Closer() { CloseClipboard(); }
  } closer;
  // Also makes this window the clipboard's owner, which placing data requires.
  EmptyClipboard();
  // The clipboard takes movable memory, and CF_TEXT ends at a zero byte, hence the extra one.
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

void RichEdit::Native::paint() {
  const std::vector<std::string>& lines = edit.lines();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window(), &ps);
  RECT r;
  GetClientRect(window(), &r);
  // Drawn off screen first, so a pane repainted after every benchmark line
  // does not flicker.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom));
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HBRUSH background = CreateSolidBrush(detail::toColorRef(edit.color()));
  FillRect(memory, &r, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(memory, detail::toolFont());
  SetBkMode(memory, TRANSPARENT);
  TEXTMETRICA metrics;
  GetTextMetricsA(memory, &metrics);
  const int height = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  const double ppp = devicePixelsPerPoint(memory);
  const int left = kTextMargin - firstPixel;
  const bool focused = GetFocus() == window();
  for (int i = firstLine, y = 0; i < edit.lineCount() && y < r.bottom; ++i, y += height) {
    RECT row{0, y, r.right, y + height};
    const bool selected = i >= edit.selectionFirst() && i <= edit.selectionLast();
    if (selected) FillRect(memory, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    layOutLine(memory, lines[i], edit.tabStops(), ppp, [&](double x, const std::string& piece) {
      TextOutA(memory, left + static_cast<int>(std::lround(x)), y, piece.data(), static_cast<int>(piece.size()));
    });
    if (focused && i == edit.text_.caretLine()) DrawFocusRect(memory, &row);
  }
  BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(window(), &ps);
}

void RichEdit::Native::scrolled(bool vertical, int request, int trackPosition) {
  int& position = vertical ? firstLine : firstPixel;
  const int page = vertical ? edit.visibleLines() : 32;
  const int step = vertical ? 1 : 8;
  switch (request) {
    case SB_LINEUP: position -= step; break;
    case SB_LINEDOWN: position += step; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = trackPosition; break;
    case SB_TOP: position = 0; break;
    // Both lie past the end; linesShown pulls them back, for 100 lines with 15 in view from 100 to
    // 85.
    case SB_BOTTOM: position = vertical ? edit.lineCount() : 1 << 30; break;
    default: return;
  }
  position = std::max(0, position);
  edit.linesShown();
}

void RichEdit::Native::resized() {
  edit.linesShown();
  edit.viewResized();
}

// The pane is read-only: keys select lines, copy them and scroll, and no
// key changes a line.
bool RichEdit::Native::keyPressed(unsigned virtualKey, bool shift, bool control) {
  if (control && virtualKey == 'A') {
    edit.selectAll();
    return true;
  }
  if (control && (virtualKey == 'C' || virtualKey == VK_INSERT)) {
    edit.copyToClipboard();
    return true;
  }
  const std::optional<NavigationKey> key = detail::navigationKeyOf(virtualKey);
  if (!key) return false;
  edit.keyPressed(*key, shift, control);
  return true;
}

void RichEdit::Native::contextMenu(int screenX, int screenY) {
  enum : UINT { kCopy = 1, kSelectAll = 2 };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (edit.text_.hasSelection() ? 0 : MF_GRAYED), kCopy, "&Copy\tCtrl+C");
  AppendMenuA(menu, MF_STRING | (edit.lineCount() > 0 ? 0 : MF_GRAYED), kSelectAll, "Select &All\tCtrl+A");
  // TPM_RETURNCMD returns the chosen id instead of sending a command, and 0 when the menu is
  // dismissed, which matches neither id below.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screenX, screenY, 0, window(), nullptr));
  DestroyMenu(menu);
  if (chosen == kCopy) edit.copyToClipboard();
  if (chosen == kSelectAll) edit.selectAll();
}

namespace {

// One job on the printer's device context, the lines laid out as on screen.
void printLines(HDC dc, const std::string& title, const RichEdit& edit) {
  DOCINFOA job{};
  job.cbSize = sizeof job;
  job.lpszDocName = title.c_str();
  if (StartDocA(dc, &job) <= 0) throw platform::Exception("Printing failed");
  // The pane's font at its size on the pane's screen, as points, so the
  // page keeps the text and the tab stops in the proportions the pane
  // shows (the stops are measured in that font).
  LOGFONTA face{};
  GetObjectA(detail::toolFont(), sizeof face, &face);
  const double points = std::abs(face.lfHeight) / edit.pixelsPerPoint();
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
  for (const std::string& l : edit.lines()) {
    if (!ok) break;
    if (y + height > pageHeight) {
      ok = EndPage(dc) > 0 && StartPage(dc) > 0;
      SelectObject(dc, font);
      y = 0;
    }
    layOutLine(dc, l, edit.tabStops(), ppp, [&](double x, const std::string& piece) {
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

}  // namespace

void RichEdit::print(const std::string& title) const {
  if (printer_) {
    printLines(printer_, title, *this);
    return;
  }
  DWORD size = 0;
  // The first call just asks for the length, which includes the closing zero; the resize below
  // cuts that off.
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
  printLines(dc, title, *this);
}

}  // namespace ui
