// The save-file dialog: asks before overwriting an existing file, offers no
// read-only option and can be resized. Configured before each use.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/component.h"

namespace ui {

class SaveDialog : public Component {
 public:
  explicit SaveDialog(NativeWindow parent) : parent_(parent) {}

  // Entries "description|pattern", separated by "|" as well; patterns are
  // matched without regard to case.
  void setFilter(const std::string& filter) { filter_ = filter; }
  const std::string& filter() const { return filter_; }
  void setInitialDir(const std::string& directory) { initialDir_ = directory; }
  const std::string& initialDir() const { return initialDir_; }
  // The suggested name before, the chosen path after a confirmed execute.
  void setFileName(const std::string& fileName) { fileName_ = fileName; }
  const std::string& fileName() const { return fileName_; }

  // Shows the dialog modally; false when the user cancelled.
  bool execute();

  // Stands in for the modal dialog (tests): it sees the settings, may set
  // the file name as a user's choice would, and returns what execute()
  // returns. An empty function puts the dialog back.
  using Executor = std::function<bool(SaveDialog&)>;
  void setExecutor(Executor executor) { executor_ = std::move(executor); }

 private:
  // The system's modal dialog.
  bool showDialog();

  NativeWindow parent_;
  std::string filter_;
  std::string initialDir_;
  std::string fileName_;
  Executor executor_;
};

}  // namespace ui
