// Picks the first installed family of a list ordered by closeness to the
// narrow dialog face the window's layout was measured with.
#include "ui/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui::detail {
namespace {

QString chosenFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                  "DejaVu Sans Condensed", "DejaVu Sans"}) {
      const QString name = QString::fromLatin1(candidate);
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

}  // namespace

QFont toolFont(int pixelSize) {
  QFont font(chosenFamily());
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace ui::detail
