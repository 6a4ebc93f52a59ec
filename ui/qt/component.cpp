// Geometry and visibility of every control's widget.
#include "ui/component.h"

#include <QWidget>

namespace ui {

Control::Control(NativeWindow widget) : widget_(widget) {}

Control::~Control() = default;

void Control::setBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

Control::Bounds Control::bounds() const {
  const QRect r = widget_->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// A control counts as visible when it is not explicitly hidden, so a form
// that is not on screen yet still reports which of its boxes are shown.
bool Control::visible() const { return !widget_->isHidden(); }
void Control::setVisible(bool visible) { widget_->setVisible(visible); }

}  // namespace ui
