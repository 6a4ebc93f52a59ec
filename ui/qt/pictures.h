// The stock pictures of the picture buttons, drawn here so the window needs
// no image files.
#pragma once

#include <QIcon>

#include "ui/controls.h"

namespace ui::detail {

QIcon pictureIcon(Picture picture);

}  // namespace ui::detail
