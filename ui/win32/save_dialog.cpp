// The system's save dialog (GetSaveFileName): asks before overwriting, hides
// the read-only box, can be resized.
#include "ui/save_dialog.h"

#include <windows.h>

#include <commdlg.h>

#include <vector>

namespace ui {

bool SaveDialog::showDialog() {
  // "description|pattern|..." becomes "description\0pattern\0...\0\0".
  std::string filter = filter_;
  for (char& c : filter)
    if (c == '|') c = '\0';
  filter.append(2, '\0');
  std::vector<char> file(32768, '\0');
  fileName_.copy(file.data(), file.size() - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = parent_;
  dialog.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER |
                 OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&dialog)) return false;
  fileName_ = file.data();
  return true;
}

}  // namespace ui
