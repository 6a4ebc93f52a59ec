// 16 x 16 pictures: a diskette for saving, a printer for printing, a door
// mark for closing.
#include "ui/qt/pictures.h"

#include <QPainter>
#include <QPixmap>

namespace ui::detail {
namespace {

// Paints the button pictures in code, each on a fresh transparent 16 x 16 pixmap from blank().
// pictureIcon() picks the drawing for a Picture and wraps it in a QIcon; nothing is cached, so
// every call paints again.
QPixmap blank() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap diskette() {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(QColor(0, 0, 128));
  // With a one-pixel pen the outline adds a pixel to the size: 13 from 1 reaches pixel 14, leaving
  // one clear at each edge.
  p.drawRect(1, 1, 13, 13);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(4, 1, 7, 5);  // label
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(4, 9, 7, 5);  // shutter
  // fillRect draws no outline, so this covers exactly 2 x 3 pixels.
  p.fillRect(8, 10, 2, 3, QColor(0, 0, 0));
  return pixmap;
}

QPixmap printer() {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(4, 1, 7, 6);  // sheet
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(1, 6, 13, 6);  // body
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(4, 10, 7, 4);  // output
  p.fillRect(11, 8, 2, 1, QColor(0, 160, 0));
  return pixmap;
}

QPixmap closeMark() {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 128), 1));
  p.setBrush(QColor(0, 128, 128));
  p.drawRect(3, 1, 9, 14);  // door
  p.setBrush(QColor(255, 255, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(10, 8), 1, 1);  // knob
  return pixmap;
}

}  // namespace

QIcon pictureIcon(Picture picture) {
  switch (picture) {
    case Picture::Save: return QIcon(diskette());
    case Picture::Print: return QIcon(printer());
    case Picture::Close: return QIcon(closeMark());
    case Picture::None: break;
  }
  // A null icon, which leaves the button without a picture.
  return QIcon();
}

}  // namespace ui::detail
