// Base classes of the window library: a component is owned by its form (in
// creation order); a control is a component with a window on the screen.
#pragma once

#include <functional>

#include "ui/native.h"

namespace ui {

class Component;

// The handler of a control's event; the sender is the control itself, or
// nothing when a command calls another command's handler directly.
using TNotifyEvent = std::function<void(Component* Sender)>;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

 protected:
  Component() = default;
};

// Something controls are placed on: the form itself or a panel.
class Container {
 public:
  virtual NativeWindow clientWidget() const = 0;

 protected:
  ~Container() = default;
};

class Control : public Component {
 public:
  ~Control() override;
  // Position and size in pixels relative to the parent's client area.
  struct Bounds {
    int left, top, width, height;
  };
  void setBounds(int left, int top, int width, int height);
  Bounds bounds() const;
  bool visible() const;
  void setVisible(bool visible);
  // The control's window, for the window library and for tests that drive it.
  NativeWindow widget() const { return widget_; }

 protected:
  // The window belongs to its parent window and goes with it; the wrapper
  // only refers to it.
  explicit Control(NativeWindow widget);

 private:
  NativeWindow widget_;
};

}  // namespace ui
