// Resolves the tool's colours against the application palette.
#include <QApplication>
#include <QPalette>

#include "ui/qt/qt_bridge.h"

namespace ui::detail {

// Turns a tool colour into Qt's: one with the system flag comes from the current application
// palette, Base serving those not named; otherwise the lowest byte is red, so 0x0000FF gives pure
// red.
QColor toQColor(TColor color) {
  if (color & kSystemColorFlag) {
    const QPalette palette = QApplication::palette();
    switch (color) {
      case clInfoBk: return palette.color(QPalette::ToolTipBase);
      case clInfoText: return palette.color(QPalette::ToolTipText);
      case clBtnFace: return palette.color(QPalette::Window);
      default: return palette.color(QPalette::Base);
    }
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace ui::detail
