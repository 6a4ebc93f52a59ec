// A top-level window with a fixed client area: owns its components in the
// order they were created, repaints at once on Update, and receives posted
// private messages.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/colors.h"
#include "ui/component.h"

namespace ui {

// The message record handed to a form's message handler.
struct TMessage {
  unsigned Msg;
  std::uintptr_t WParam;
  std::intptr_t LParam;
  std::intptr_t Result;
};

class Form : public Component, public Container {
 public:
  Form();
  ~Form() override;

  // Creates a component on the form or one of its panels; the form owns it.
  template <class T, class... Args>
  T* create(const Container& parent, Args&&... args) {
    auto component = std::make_unique<T>(parent.clientWidget(), std::forward<Args>(args)...);
    T* result = component.get();
    components_.push_back(std::move(component));
    return result;
  }
  // The owned components in creation order.
  std::size_t componentCount() const { return components_.size(); }
  Component* component(std::size_t index) const { return components_.at(index).get(); }

  // Paints every invalidated part of the window now, without running the
  // message loop: long commands call it so that their progress shows.
  void Update();

  void show();
  // Handles the pending messages until the shown window can be painted, or
  // the time is up, then paints it once.
  void waitUntilShown(int limitMilliseconds);
  void close();
  bool visible() const;
  void enable();
  void disable();

  std::string caption() const;
  void setCaption(std::string_view caption);
  void setClientSize(int width, int height);
  void centreOnDesktop();
  void setColor(TColor color);
  // The font of the form and, unless they set their own, of its controls.
  void setFontPixelSize(int pixels);
  // The order in which Tab walks the controls, wrapping from the last to
  // the first; controls that take no focus (labels, hidden boxes, tool-strip
  // pictures) are passed over.
  void setTabOrder(std::initializer_list<const Control*> controls);

  // Queues the message for this form; the handler registered for it runs
  // when the message loop gets to it.
  void postMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  void setMessageHandler(unsigned message, std::function<void(TMessage&)> handler);
  // Runs when the user or the code closes the form.
  void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

  NativeWindow widget() const;
  NativeWindow clientWidget() const override { return widget(); }

  // Sees each message posted to any form as it comes out of the queue,
  // before its handler runs; an empty function stops it. What a window
  // posts to itself shows nowhere else, so the tests of start-up follow it
  // here.
  static void setDeliveryObserver(std::function<void(const TMessage&)> observer);

  // The window's side: a posted message has come out of the queue (false
  // when no handler takes it), and the form was closed.
  bool deliver(TMessage& message);
  void closed();

  struct Native;

 private:
  // The backend puts the second control right after the first for Tab.
  void chainTab(const Control& first, const Control& second);

  detail::NativePart<Native> native_;
  std::vector<std::unique_ptr<Component>> components_;
  std::map<unsigned, std::function<void(TMessage&)>> messageHandlers_;
  std::function<void()> closeHandler_;
};

}  // namespace ui
