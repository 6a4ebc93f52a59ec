// A stand-in for the window: the show-error-dialog box state and every
// message box that would have been shown.
#pragma once

#include <string>
#include <vector>

#include "validation/validation_sink.h"

struct ShownBox {
  std::string text;
  std::string caption;
};

class RecordingSink : public validation::ValidationSink {
 public:
  explicit RecordingSink(bool ticked) : ticked_(ticked) {}
  bool showErrorDialogChecked() override { return ticked_; }
  void showMessageBox(const char* text, const char* caption) override {
    boxes.push_back({text, caption});
  }
  std::vector<ShownBox> boxes;

 private:
  bool ticked_;
};
