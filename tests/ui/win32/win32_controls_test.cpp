// What the Win32 backend does with the dialog keys and the focus, which the
// other system's widgets do by their own rules: the function list's one Tab
// stop is its marked item, an item taking the focus is not chosen by that
// alone, and a flat button is clicked without taking the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/user_input.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"

namespace {

HWND itemButton(const ui::RadioGroup& group, const char* text) {
  return FindWindowExA(group.widget(), nullptr, "BUTTON", text);
}

TEST(Win32Controls, RadioGroupIsOneTabStopAtItsMarkedItem) {
  ui::Form form;
  auto* before = form.create<ui::Button>(form, "Validate");
  auto* group = form.create<ui::RadioGroup>(form, "Function Selection");
  auto* after = form.create<ui::Button>(form, "Benchmark");
  group->setBounds(0, 30, 300, 200);
  group->setItems({"first", "second", "third", "fourth"});
  group->setColumns(2);
  form.setTabOrder({before, group, after});
  std::vector<int> seen;
  group->OnClick = [&](ui::Component*) { seen.push_back(group->itemIndex()); };
  group->setItemIndex(1);
  form.show();
  const auto tabStops = [&] {
    std::vector<std::string> stops;
    for (const char* text : {"first", "second", "third", "fourth"})
      if (GetWindowLongA(itemButton(*group, text), GWL_STYLE) & WS_TABSTOP) stops.push_back(text);
    return stops;
  };
  // Tab goes from the button before the group to its marked item, and on
  // from there to the button after it.
  EXPECT_EQ(tabStops(), std::vector<std::string>{"second"});
  EXPECT_EQ(GetNextDlgTabItem(form.widget(), before->widget(), FALSE), itemButton(*group, "second"));
  EXPECT_EQ(GetNextDlgTabItem(form.widget(), itemButton(*group, "second"), FALSE), after->widget());

  // An item that takes the focus is not chosen by that alone; a key moves
  // the focus and the Tab stop with the mark.
  SetFocus(itemButton(*group, "fourth"));
  EXPECT_EQ(group->itemIndex(), 1);
  SetFocus(itemButton(*group, "second"));
  testsupport::userPress(*group, testsupport::Key::Down);
  EXPECT_EQ(group->itemIndex(), 2);
  EXPECT_EQ(GetFocus(), itemButton(*group, "third"));
  EXPECT_EQ(tabStops(), std::vector<std::string>{"third"});
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Win32Controls, FlatButtonIsClickedWithoutTakingTheFocus) {
  ui::Form form;
  auto* box = form.create<ui::EditBox>(form);
  auto* strip = form.create<ui::Panel>(form);
  auto* save = form.create<ui::Button>(*strip, "");
  save->setBounds(0, 0, 24, 24);
  save->setFlat(true);
  int clicks = 0;
  save->OnClick = [&](ui::Component*) { ++clicks; };
  form.show();
  SetFocus(box->widget());
  EXPECT_FALSE(GetWindowLongA(save->widget(), GWL_STYLE) & WS_TABSTOP);
  SendMessageA(save->widget(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(save->widget(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GetFocus(), box->widget());
  // Released outside the button: no click.
  SendMessageA(save->widget(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(save->widget(), WM_LBUTTONUP, 0, MAKELPARAM(60, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
