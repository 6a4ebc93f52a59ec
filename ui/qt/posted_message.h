// A private window message posted to a form's own queue: handled only when
// the message loop runs, after whatever posted it has finished.
#pragma once

#include <QEvent>

#include "ui/form.h"

namespace ui {

// The Qt event that carries a posted message.
class PostedMessageEvent : public QEvent {
 public:
  explicit PostedMessageEvent(const TMessage& message) : QEvent(eventType()), message_(message) {}
  static QEvent::Type eventType();
  TMessage& message() { return message_; }

 private:
  TMessage message_;
};

}  // namespace ui
