// The form's rules on every system: the components' lifetime, the tab
// order's chain and the private messages' handlers.
#include "ui/form.h"

#include "ui/application.h"

namespace ui {
namespace {

std::function<void(const TMessage&)>& deliveryObserver() {
  static std::function<void(const TMessage&)> observer;
  return observer;
}

}  // namespace

void Form::setDeliveryObserver(std::function<void(const TMessage&)> observer) {
  deliveryObserver() = std::move(observer);
}

Form::~Form() {
  // The windows go first, so no message reaches a control whose wrapper is
  // already gone; the wrappers never touch their windows when destroyed.
  native_.reset();
  components_.clear();
}

void Form::setTabOrder(std::initializer_list<const Control*> controls) {
  const Control* previous = nullptr;
  for (const Control* control : controls) {
    if (previous) chainTab(*previous, *control);
    previous = control;
  }
}

void Form::setMessageHandler(unsigned message, std::function<void(TMessage&)> handler) {
  messageHandlers_[message] = std::move(handler);
}

bool Form::deliver(TMessage& message) {
  if (deliveryObserver()) deliveryObserver()(message);
  const auto found = messageHandlers_.find(message.Msg);
  if (found == messageHandlers_.end()) return false;
  dispatch([&] { found->second(message); });
  return true;
}

void Form::closed() {
  if (closeHandler_) closeHandler_();
}

}  // namespace ui
