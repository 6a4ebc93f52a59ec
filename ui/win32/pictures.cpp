// 16 x 16 pictures drawn with GDI: a diskette for saving, a printer for
// printing, a door mark for closing; the same shapes as on every system.
#include "ui/win32/win32_support.h"

namespace ui::detail {
namespace {

void box(HDC dc, int left, int top, int width, int height, COLORREF fill) {
  // A rectangle of width x height pixels inside a one-pixel black frame of
  // width + 1 x height + 1, as the pictures were measured.
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, left, top, left + width + 1, top + height + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void fill(HDC dc, int left, int top, int width, int height, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{left, top, left + width, top + height};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

void drawPicture(HDC dc, Picture picture, int x, int y) {
  switch (picture) {
    case Picture::Save:
      box(dc, x + 1, y + 1, 13, 13, RGB(0, 0, 128));
      box(dc, x + 4, y + 1, 7, 5, RGB(255, 255, 255));  // label
      box(dc, x + 4, y + 9, 7, 5, RGB(192, 192, 192));  // shutter
      fill(dc, x + 8, y + 10, 2, 3, RGB(0, 0, 0));
      break;
    case Picture::Print:
      box(dc, x + 4, y + 1, 7, 6, RGB(255, 255, 255));   // sheet
      box(dc, x + 1, y + 6, 13, 6, RGB(192, 192, 192));  // body
      box(dc, x + 4, y + 10, 7, 4, RGB(255, 255, 255));  // output
      fill(dc, x + 11, y + 8, 2, 1, RGB(0, 160, 0));
      break;
    case Picture::Close: {
      fill(dc, x + 3, y + 1, 10, 15, RGB(0, 128, 128));  // door
      HBRUSH knob = CreateSolidBrush(RGB(255, 255, 0));
      HGDIOBJ oldBrush = SelectObject(dc, knob);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, x + 9, y + 7, x + 12, y + 10);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(knob);
      break;
    }
    case Picture::None:
      break;
  }
}

}  // namespace ui::detail
