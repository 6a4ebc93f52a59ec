// Reaches the main window's private methods and fields from the tests.
#pragma once

#include <string>
#include <vector>

#include "workbench/MainUnit.h"

// Forwards static calls to private members of TMainForm, which has to name this struct as a
// friend.
struct MainFormTestAccess {
  static void ClearAllEditBoxes(TMainForm& form) { form.ClearAllEditBoxes(); }
  // Returns a reference into the form, not a copy, so it must not be used after the form is gone.
  static const std::vector<std::string>& FResultList(TMainForm& form) { return form.FResultList; }
  static void BenchmarkTest(TMainForm& form) { form.BenchmarkTest(); }
  static void AlignmentTest(TMainForm& form) { form.AlignmentTest(); }
  static void SortRichEdit(TMainForm& form) { form.SortRichEdit(); }
  static const std::string& FResultsFileName(TMainForm& form) { return form.FResultsFileName; }
};
