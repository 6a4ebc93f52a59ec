// The window's font: the classic dialog face where the system has it, else
// the nearest sans face at hand, so the long candidate names stay readable.
#pragma once

#include <QFont>

namespace ui::detail {

QFont toolFont(int pixelSize);

}  // namespace ui::detail
