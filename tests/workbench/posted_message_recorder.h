// Records the private messages posted to any form while it is alive.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <vector>

#include "ui/qt/posted_message.h"

// Filters the events of the application object, which sees them before their targets do, and keeps
// the Msg number of each posted message in order of delivery.
class PostedMessageRecorder : public QObject {
 public:
  PostedMessageRecorder() { QCoreApplication::instance()->installEventFilter(this); }
  ~PostedMessageRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::vector<unsigned> messages;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    // This check is what makes the cast below valid.
    if (event->type() == ui::PostedMessageEvent::eventType())
      messages.push_back(static_cast<ui::PostedMessageEvent*>(event)->message().Msg);
    // The base returns false, so the event still reaches its target.
    return QObject::eventFilter(target, event);
  }
};
