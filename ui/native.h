// What the window library's classes hold of the window system, named
// without its headers so that nothing above ui/ sees the system's types or
// macros: the handle of a control's window (a Qt widget, or a Win32 window),
// the printer a pane may print on in place of the default one, and the
// owner of a class's system-side state, whose type only its backend knows.
#pragma once

#include <memory>
#include <utility>

#if defined(_WIN32)
struct HWND__;
struct HDC__;
namespace ui {
using NativeWindow = HWND__*;
using NativePrinter = HDC__*;  // a printer's device context
}  // namespace ui
#else
class QWidget;
class QPrinter;
namespace ui {
using NativeWindow = QWidget*;
using NativePrinter = QPrinter*;
}  // namespace ui
#endif

namespace ui::detail {

// The deleter travels with the pointer, so the classes that hold one never
// need the complete type, not even in their constructors.
template <class T>
using NativePart = std::unique_ptr<T, void (*)(T*)>;

template <class T, class... Args>
NativePart<T> makeNative(Args&&... args) {
  return NativePart<T>(new T(std::forward<Args>(args)...), [](T* native) { delete native; });
}

}  // namespace ui::detail
