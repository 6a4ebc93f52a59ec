// A test's stand-in takes the dialog's place on every system.
#include "ui/save_dialog.h"

namespace ui {

bool SaveDialog::execute() {
  if (executor_) return executor_(*this);
  return showDialog();
}

}  // namespace ui
