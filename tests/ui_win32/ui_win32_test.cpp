// The Win32 window class library: the rules the commands rely on (radio
// group index, pane lines, posted messages, close button), driven through
// the controls' own windows as a user's clicks would reach them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"

namespace {

class Win32Ui : public testing::Test {
 protected:
  Win32Ui() : application_(1, argv_) {}
  ui::Form& form() { return form_; }

 private:
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  ui::Application application_;
  ui::Form form_;
};

HWND itemButton(const ui::RadioGroup& group, const char* text) {
  return FindWindowExA(group.widget(), nullptr, "BUTTON", text);
}

TEST_F(Win32Ui, RadioGroupIndexRulesForCodeAndClicks) {
  auto* group = form().create<ui::RadioGroup>(form(), "Function Selection");
  group->setBounds(0, 0, 300, 200);
  group->setItems({"first", "second", "third"});
  group->setColumns(2);
  std::vector<int> seen;
  group->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, group);
    seen.push_back(group->itemIndex());
  };
  EXPECT_EQ(group->itemIndex(), -1);
  group->setItemIndex(7);  // beyond the items: the last one
  group->setItemIndex(2);  // the same again: nothing happens
  group->setItemIndex(-5);  // below -1: nothing marked, no handler
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_EQ(group->itemIndex(), -1);

  const HWND second = itemButton(*group, "second");
  ASSERT_NE(second, nullptr);
  SendMessageA(second, BM_CLICK, 0, 0);
  EXPECT_EQ(group->itemIndex(), 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  group->setItemIndex(0);
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(itemButton(*group, "first"), BM_GETCHECK, 0, 0), BST_CHECKED);

  EXPECT_EQ(group->itemText(2), "third");
  try {
    group->itemText(3);
    ADD_FAILURE() << "no error";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
}

TEST_F(Win32Ui, PaneLinesTabStopsAndCaret) {
  auto* pane = form().create<ui::RichEdit>(form());
  pane->setBounds(0, 0, 400, 120);
  pane->addLine("CompareStrRTL\t4\tPassed");
  pane->addLine("two\r\nlines");
  ASSERT_EQ(pane->lineCount(), 3);
  EXPECT_EQ(pane->line(2), "lines");
  pane->exchangeLines(0, 2);
  EXPECT_EQ(pane->line(0), "lines");
  pane->deleteLine(0);
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"two", "CompareStrRTL\t4\tPassed"}));
  EXPECT_THROW(pane->line(2), platform::Exception);
  EXPECT_THROW(pane->deleteLine(-1), platform::Exception);

  pane->setTabStops({170, 115, 140});
  EXPECT_EQ(pane->tabStops(), (std::vector<double>{115, 140, 170}));
  pane->setColor(clRed);
  EXPECT_EQ(pane->color(), clRed);

  pane->clear();
  for (int i = 0; i < 200; ++i) pane->addLine("line " + std::to_string(i));
  pane->setSelStart(1 << 20);  // past the end: the last line
  pane->scrollToCaret();
  EXPECT_GT(pane->firstVisibleLine(), 150);
  pane->setSelStart(0);
  pane->scrollToCaret();
  EXPECT_EQ(pane->firstVisibleLine(), 0);
}

TEST_F(Win32Ui, EditBoxButtonsAndCheckBox) {
  auto* box = form().create<ui::EditBox>(form());
  box->setText("Passed \xB5");
  EXPECT_EQ(box->text(), "Passed \xB5");
  EXPECT_EQ(box->color(), clInfoBk);
  box->setColor(clLime);
  EXPECT_EQ(box->color(), clLime);
  int boxClicks = 0;
  box->OnClick = [&](ui::Component*) { ++boxClicks; };
  SendMessageA(box->widget(), WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(boxClicks, 1);

  auto* strip = form().create<ui::Panel>(form());
  auto* button = form().create<ui::Button>(*strip, "Validate");
  EXPECT_EQ(GetParent(button->widget()), strip->widget());
  int clicks = 0;
  button->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  SendMessageA(button->widget(), BM_CLICK, 0, 0);
  button->click();
  EXPECT_EQ(clicks, 2);
  button->setCaption("Running");
  EXPECT_EQ(button->caption(), "Running");
  button->setHint("Tests stability of benchmark");
  EXPECT_EQ(button->hint(), "Tests stability of benchmark");
  button->setVisible(false);
  EXPECT_FALSE(button->visible());
  button->setEnabled(false);
  EXPECT_FALSE(button->enabled());

  auto* check = form().create<ui::CheckBox>(form(), "ShowErrorDialogCheckBox");
  EXPECT_FALSE(check->checked());
  SendMessageA(check->widget(), BM_CLICK, 0, 0);
  EXPECT_TRUE(check->checked());
  EXPECT_EQ(form().componentCount(), 4u);  // box, strip, button, check box
}

TEST_F(Win32Ui, PostedMessageRunsInTheLoopAndCloseButtonClosesTheForm) {
  constexpr unsigned kMessage = 0x0400 + 1;
  std::vector<std::uintptr_t> delivered;
  form().setMessageHandler(kMessage, [&](ui::TMessage& m) { delivered.push_back(m.WParam); });
  form().postMessage(kMessage, 7, 0);
  EXPECT_TRUE(delivered.empty());  // only when the loop gets to it
  ui::Application::instance().processMessages();
  EXPECT_EQ(delivered, std::vector<std::uintptr_t>{7});

  // An error escaping a handler goes to the error box (here its stand-in).
  std::vector<std::string> errors;
  ui::Application::instance().setErrorReporter([&](const std::string& m) { errors.push_back(m); });
  form().setMessageHandler(kMessage, [](ui::TMessage&) { throw platform::Exception("Ticks overflow"); });
  form().postMessage(kMessage, 0, 0);
  ui::Application::instance().processMessages();
  EXPECT_EQ(errors, std::vector<std::string>{"Ticks overflow"});

  form().setCaption("CompareStr Tiltyard");
  EXPECT_EQ(form().caption(), "CompareStr Tiltyard");
  auto* close = form().create<ui::CloseButton>(form(), form());
  EXPECT_EQ(close->caption(), "&Close");
  int closed = 0, clicked = 0;
  form().setCloseHandler([&] { ++closed; });
  close->OnClick = [&](ui::Component*) { ++clicked; };
  form().show();
  EXPECT_TRUE(form().visible());
  SendMessageA(close->widget(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(form().visible());
}

}  // namespace
