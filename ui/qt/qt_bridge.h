// Conversions between the tool's 8-bit texts and colours and Qt's types.
// Internal to the window library: nothing outside ui/ includes it.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/pane_lines.h"

namespace ui::detail {

// Report texts are 8-bit; on screen each byte is its Latin-1 character.
inline QString toDisplay(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string fromDisplay(const QString& text) { return text.toLatin1().toStdString(); }

// File names go through the system's file-name encoding.
inline QString toFileName(const std::string& name) { return QString::fromLocal8Bit(name); }
inline std::string fromFileName(const QString& name) { return name.toLocal8Bit().toStdString(); }

QColor toQColor(TColor color);

// The navigation key of a Qt key code, if it is one.
inline std::optional<NavigationKey> navigationKeyOf(int key) {
  switch (key) {
    case Qt::Key_Up: return NavigationKey::Up;
    case Qt::Key_Down: return NavigationKey::Down;
    case Qt::Key_Left: return NavigationKey::Left;
    case Qt::Key_Right: return NavigationKey::Right;
    case Qt::Key_Home: return NavigationKey::Home;
    case Qt::Key_End: return NavigationKey::End;
    case Qt::Key_PageUp: return NavigationKey::PageUp;
    case Qt::Key_PageDown: return NavigationKey::PageDown;
    default: return std::nullopt;
  }
}

}  // namespace ui::detail
