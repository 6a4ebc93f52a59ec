// Base classes of the window library: a component is owned by its form (in
// creation order); a control is a component with a window on the screen.
// Win32 backend: the same interface as the Qt one, over window handles.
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
  void setBounds(int left, int top, int width, int height);
  bool visible() const;
  void setVisible(bool visible);
  bool enabled() const;
  void setEnabled(bool enabled);
  // The window, for the window library.
  NativeWindow widget() const { return widget_; }

  // A notification the control's window sent its parent (WM_COMMAND).
  virtual void notified(unsigned /*code*/) {}
  // A notification from a window inside the control that is no control of
  // its own (an item of a group), by the window's id.
  virtual void childNotified(int /*id*/, unsigned /*code*/) {}
  // The control's window got a new size.
  virtual void resized() {}

 protected:
  // The control's window belongs to its parent window; the wrapper is
  // found from it through the window's user data.
  explicit Control(NativeWindow widget);

 private:
  NativeWindow widget_;
};

}  // namespace ui
