// Reaches the main window's private methods and fields from the tests.
#pragma once

#include "workbench/MainUnit.h"

struct MainFormTestAccess {
  static void ClearAllEditBoxes(TMainForm& form) { form.ClearAllEditBoxes(); }
  static ui::StringList* FResultList(TMainForm& form) { return form.FResultList.get(); }
};
