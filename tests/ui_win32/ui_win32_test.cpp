// The Win32 window class library: the rules the commands rely on (radio
// group index, pane lines, posted messages, close button) and what the
// keyboard and the mouse do, driven through the controls' own windows as a
// user's clicks and keys would reach them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"

namespace {

// Drives the library's controls through their real Win32 windows and checks both what the controls
// report and what the windows show. The fixture builds the application before the form, and
// members are destroyed in reverse, so the form goes first. Each test creates its controls on that
// form, which starts without any. SendMessageA calls the window procedure before it returns, so
// results can be checked on the next line; pressKey adds the form's dialog key handling, and
// messages posted to the form wait until processMessages runs.
class Win32Ui : public testing::Test {
 protected:
  Win32Ui() : application_(1, argv_) {}
  ui::Form& form() { return form_; }

 private:
  // Eight letters and the closing null. The name and the argument array are members declared ahead
  // of the application, so they are ready when its constructor gets them and outlive it.
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  ui::Application application_;
  ui::Form form_;
};

// Finds a direct child of the group by window class and caption, so the captions within a group
// must differ. The result is null when no child matches.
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
  // With three items 7 becomes 2 and runs the handler; the repeated 2 and the -5, which becomes
  // -1, do not, so one entry is recorded.
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_EQ(group->itemIndex(), -1);

  const HWND second = itemButton(*group, "second");
  ASSERT_NE(second, nullptr);
  SendMessageA(second, BM_CLICK, 0, 0);
  EXPECT_EQ(group->itemIndex(), 1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  group->setItemIndex(0);
  // Marking one item from code must also take the mark off the window of the item that had it.
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(itemButton(*group, "first"), BM_GETCHECK, 0, 0), BST_CHECKED);

  EXPECT_EQ(group->itemText(2), "third");
  // 3 is the item count and so the first index out of range; the message names the index asked
  // for.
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
  // The second call brings two lines, since its text is split at the CR LF.
  ASSERT_EQ(pane->lineCount(), 3);
  EXPECT_EQ(pane->line(2), "lines");
  pane->exchangeLines(0, 2);
  EXPECT_EQ(pane->line(0), "lines");
  pane->deleteLine(0);
  // The exchange gave lines, two, CompareStrRTL; deleting index 0 leaves the other two in that
  // order.
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"two", "CompareStrRTL\t4\tPassed"}));
  EXPECT_THROW(pane->line(2), platform::Exception);
  EXPECT_THROW(pane->deleteLine(-1), platform::Exception);

  pane->setTabStops({170, 115, 140});
  // The stops were set out of order and come back sorted.
  EXPECT_EQ(pane->tabStops(), (std::vector<double>{115, 140, 170}));
  pane->setColor(clRed);
  EXPECT_EQ(pane->color(), clRed);

  pane->clear();
  for (int i = 0; i < 200; ++i) pane->addLine("line " + std::to_string(i));
  // 1 << 20 is 1048576, far beyond the roughly 2000 characters that 200 lines of at most 8
  // characters and their breaks can hold.
  pane->setSelStart(1 << 20);  // past the end: the last line
  pane->scrollToCaret();
  EXPECT_GT(pane->firstVisibleLine(), 150);
  pane->setSelStart(0);
  pane->scrollToCaret();
  EXPECT_EQ(pane->firstVisibleLine(), 0);
}

// A key as the program's message loop hands it on: the dialog keys of the
// form first, then the window, with Shift and Ctrl held or not in the
// thread's key state, which the procedures read.
void pressKey(HWND window, unsigned key, bool shift = false, bool control = false) {
  BYTE state[256];
  GetKeyboardState(state);
  // The high bit of a key's byte, 0x80, means that the key is down.
  state[VK_SHIFT] = shift ? 0x80 : 0;
  state[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(state);
  MSG message{window, WM_KEYDOWN, key, 1, GetMessageTime(), {0, 0}};
  // IsDialogMessageA returns nonzero when it has handled the message itself; dispatching it then
  // as well would deliver the key twice.
  if (!IsDialogMessageA(GetAncestor(window, GA_ROOT), &message)) DispatchMessageA(&message);
  // Releases both keys again, so that input sent later without modifiers does not find Shift or
  // Ctrl still held.
  state[VK_SHIFT] = state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

// Each coordinate is cut to 16 bits. A height of -4 becomes 0xFFFC, which reads as -4 again when
// taken as a signed 16-bit value.
LPARAM pointAt(int x, int y) { return MAKELPARAM(x, y); }

std::pair<int, int> selection(const ui::RichEdit& pane) { return {pane.selectionFirst(), pane.selectionLast()}; }

std::string clipboardText() {
  // The text returned on failure matches none of the expected texts, so a clipboard that cannot be
  // opened fails the comparison.
  if (!OpenClipboard(nullptr)) return "(no clipboard)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // The handle still belongs to the clipboard, so the text is copied out before the clipboard is
    // closed and the handle is not freed.
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void setClipboardText(const std::string& text) {
  // A failed ASSERT_TRUE leaves only this function; the calling test goes on.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard takes movable memory, and the extra byte holds the null that ends CF_TEXT.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  lstrcpyA(static_cast<char*>(GlobalLock(memory)), text.c_str());
  GlobalUnlock(memory);
  // Once this succeeds the system owns the memory, so it is not freed here.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

TEST_F(Win32Ui, PaneSelectsWholeLinesByMouseAndKeysAndCopiesThem) {
  auto* pane = form().create<ui::RichEdit>(form());
  pane->setBounds(0, 0, 400, 200);
  for (const char* line : {"CompareStrRTL\t4\t95\t80\t91\t266", "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270",
                           "caf\xe9\t8\tPassed", "CompareStr_NOM_PAS_2_d\t0\t355\t190\t430\t975"})
    pane->addLine(line);
  form().show();
  const HWND window = pane->widget();
  // A click selects its line, Shift+click extends; below the last line
  // counts as the last one, above the first as the first.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(30, 1));
  SendMessageA(window, WM_LBUTTONUP, 0, pointAt(30, 1));
  EXPECT_EQ(selection(*pane), std::make_pair(0, 0));
  EXPECT_EQ(GetFocus(), window);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, pointAt(30, 5000));
  SendMessageA(window, WM_LBUTTONUP, 0, pointAt(30, 5000));
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(30, 5000));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, pointAt(30, -4));
  SendMessageA(window, WM_LBUTTONUP, 0, pointAt(30, -4));
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));

  // Plain arrows move the caret line, with Shift they select.
  pressKey(window, VK_DOWN);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pressKey(window, VK_DOWN, true);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  pressKey(window, VK_UP, true);
  pressKey(window, VK_UP, true);
  // The anchor stays at 1 while the caret goes from 2 up to 0; the two Right presses below bring
  // it back to 2.
  EXPECT_EQ(selection(*pane), std::make_pair(0, 1));
  pressKey(window, VK_RIGHT, true);
  pressKey(window, VK_RIGHT, true);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  pressKey(window, 'C', false, true);
  // The system's text: fields as they stand, TABs between them, CR LF
  // after each line, every byte as it is.
  EXPECT_EQ(clipboardText(), "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270\r\ncaf\xe9\t8\tPassed\r\n");
  pressKey(window, VK_END, true, true);
  // Ctrl+End takes the caret to the last line, 3, and Shift keeps the anchor at 1. Ctrl+Home
  // without Shift ends the selection.
  EXPECT_EQ(selection(*pane), std::make_pair(1, 3));
  pressKey(window, VK_HOME, false, true);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));

  // Copy without a selection leaves the clipboard; no key changes a line.
  const std::vector<std::string> before = pane->lines();
  // A marker text: a copy that wrote anything with no line selected would replace it.
  setClipboardText("kept");
  pressKey(window, 'C', false, true);
  EXPECT_EQ(clipboardText(), "kept");
  for (unsigned key : {unsigned{VK_DELETE}, unsigned{VK_BACK}, unsigned{VK_RETURN}, unsigned{'X'}}) {
    pressKey(window, key);
    pressKey(window, key, false, true);
  }
  // Typed text reaches a window as WM_CHAR, apart from the key-down messages above, so it is tried
  // on its own.
  SendMessageA(window, WM_CHAR, 'x', 0);
  EXPECT_EQ(pane->lines(), before);

  pressKey(window, 'A', false, true);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  // Reordering ends the selection, adding keeps it.
  pane->addLine("CompareStr_YEB_IA32_17_a\t8\t77\t80\t94\t251");
  // The new line is number 4 and does not join the selection, although all lines were selected
  // before.
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  pane->exchangeLines(0, 4);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->selectAll();
  pane->setSelStart(0);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->clear();
  pane->selectAll();
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  EXPECT_THROW(pane->selectLines(0, 0), platform::Exception);
}

TEST_F(Win32Ui, RadioGroupIsOneTabStopAndArrowKeysChooseAsAClickDoes) {
  auto* before = form().create<ui::Button>(form(), "Validate");
  auto* group = form().create<ui::RadioGroup>(form(), "Function Selection");
  auto* after = form().create<ui::Button>(form(), "Benchmark");
  group->setBounds(0, 30, 300, 200);
  group->setItems({"first", "second", "third", "fourth"});
  group->setColumns(2);
  form().setTabOrder({before, group, after});
  std::vector<int> seen;
  group->OnClick = [&](ui::Component*) { seen.push_back(group->itemIndex()); };
  // The handler is already set, so this assignment is the first entry in seen.
  group->setItemIndex(1);
  form().show();
  const auto tabStops = [&] {
    std::vector<std::string> stops;
    for (const char* text : {"first", "second", "third", "fourth"})
      if (GetWindowLongA(itemButton(*group, text), GWL_STYLE) & WS_TABSTOP) stops.push_back(text);
    return stops;
  };
  // Tab goes from the button before the group to its marked item, and on
  // from there to the button after it.
  EXPECT_EQ(tabStops(), std::vector<std::string>{"second"});
  // GetNextDlgTabItem asks the dialog manager for the next stop without moving the focus, so this
  // checks the order as Tab would follow it.
  EXPECT_EQ(GetNextDlgTabItem(form().widget(), before->widget(), FALSE), itemButton(*group, "second"));
  EXPECT_EQ(GetNextDlgTabItem(form().widget(), itemButton(*group, "second"), FALSE), after->widget());

  // An item that takes the focus is not chosen by that alone.
  SetFocus(itemButton(*group, "fourth"));
  EXPECT_EQ(group->itemIndex(), 1);
  EXPECT_EQ(seen, std::vector<int>{1});
  // The key is sent to the marked item while the focus still rests on the fourth. The choice goes
  // from 1 to 2 and takes the focus and the Tab stop with it.
  pressKey(itemButton(*group, "second"), VK_DOWN);
  EXPECT_EQ(group->itemIndex(), 2);
  EXPECT_EQ(GetFocus(), itemButton(*group, "third"));
  EXPECT_EQ(tabStops(), std::vector<std::string>{"third"});
  pressKey(itemButton(*group, "third"), VK_END);
  pressKey(itemButton(*group, "fourth"), VK_RIGHT);  // the end: nothing happens
  EXPECT_EQ(group->itemIndex(), 3);
  pressKey(itemButton(*group, "fourth"), VK_HOME);
  pressKey(itemButton(*group, "first"), VK_LEFT);
  pressKey(itemButton(*group, "first"), VK_UP);
  EXPECT_EQ(group->itemIndex(), 0);
  // End gives 3 and Home gives 0. The Right at the last item and the Left and Up at the first
  // change nothing, so they add no entries.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(SendMessageA(itemButton(*group, "first"), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Win32Ui, FlatButtonIsClickedWithoutTakingTheFocus) {
  auto* box = form().create<ui::EditBox>(form());
  auto* strip = form().create<ui::Panel>(form());
  auto* save = form().create<ui::Button>(*strip, "");
  save->setBounds(0, 0, 24, 24);
  save->setFlat(true);
  int clicks = 0;
  save->OnClick = [&](ui::Component*) { ++clicks; };
  form().show();
  SetFocus(box->widget());
  EXPECT_FALSE(GetWindowLongA(save->widget(), GWL_STYLE) & WS_TABSTOP);
  SendMessageA(save->widget(), WM_LBUTTONDOWN, MK_LBUTTON, pointAt(5, 5));
  SendMessageA(save->widget(), WM_LBUTTONUP, 0, pointAt(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GetFocus(), box->widget());
  // Released outside the button: no click.
  SendMessageA(save->widget(), WM_LBUTTONDOWN, MK_LBUTTON, pointAt(5, 5));
  // The button is 24 pixels wide, so x = 60 lies outside it.
  SendMessageA(save->widget(), WM_LBUTTONUP, 0, pointAt(60, 5));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Win32Ui, EditBoxButtonsAndCheckBox) {
  auto* box = form().create<ui::EditBox>(form());
  box->setText("Passed \xB5");
  // 0xB5 is outside ASCII and must come back as the same single byte.
  EXPECT_EQ(box->text(), "Passed \xB5");
  EXPECT_EQ(box->color(), clInfoBk);
  box->setColor(clLime);
  EXPECT_EQ(box->color(), clLime);
  int boxClicks = 0;
  box->OnClick = [&](ui::Component*) { ++boxClicks; };
  // For the edit box the button's release alone counts as the click.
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
  // One click came through the window and one from code; both run the same handler.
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
  // The button counts as a component of the form although its parent window is the panel.
  EXPECT_EQ(form().componentCount(), 4u);  // box, strip, button, check box
}

TEST_F(Win32Ui, PostedMessageRunsInTheLoopAndCloseButtonClosesTheForm) {
  // 0x0400 is WM_USER, where the numbers free for a program's own messages begin.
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
  // The exception must stop at the reporter; if it left processMessages, the test would fail
  // there.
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
  // The click ran the button's own handler and the close handler once each. The form is then
  // hidden but still exists, so it can be asked for its state.
  EXPECT_FALSE(form().visible());
}

}  // namespace
