// The Win32 window handle, declared without windows.h so the interface
// headers of the window library stay free of the system's macros.
#pragma once

struct HWND__;

namespace ui {

using NativeWindow = HWND__*;

}  // namespace ui
