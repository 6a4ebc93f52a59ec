// Records the private messages posted to any form, as they come out of the
// queue, while it is alive.
#pragma once

#include <vector>

#include "ui/form.h"

class PostedMessageRecorder {
 public:
  PostedMessageRecorder() {
    ui::Form::setDeliveryObserver([this](const ui::TMessage& message) { messages.push_back(message.Msg); });
  }
  ~PostedMessageRecorder() { ui::Form::setDeliveryObserver({}); }
  PostedMessageRecorder(const PostedMessageRecorder&) = delete;
  PostedMessageRecorder& operator=(const PostedMessageRecorder&) = delete;
  std::vector<unsigned> messages;
};
