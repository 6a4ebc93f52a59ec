// Qt's own file dialog (not the desktop's), so it behaves alike on every
// platform plugin, offscreen included.
#include "ui/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "ui/qt/qt_bridge.h"

namespace ui {
namespace {

// "Text files (*.txt)|*.TXT" becomes "Text files (*.txt) (*.TXT *.txt)": Qt
// wants the patterns in parentheses, and file names here are case-sensitive
// while the filter is meant for either case.
QStringList qtFilters(const std::string& filter) {
  const QStringList parts = detail::toDisplay(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()})
        if (!patterns.contains(variant)) patterns << variant;
    }
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

}  // namespace

bool SaveDialog::showDialog() {
  QFileDialog dialog(parent_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The entry shows as its description alone ("Text files (*.txt)"), not
  // with the pattern list added below for Qt.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  const QStringList filters = qtFilters(filter_);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!initialDir_.empty()) dialog.setDirectory(detail::toFileName(initialDir_));
  if (!fileName_.empty()) dialog.selectFile(detail::toFileName(fileName_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName_ = detail::fromFileName(QDir::toNativeSeparators(dialog.selectedFiles().front()));
  return true;
}

}  // namespace ui
