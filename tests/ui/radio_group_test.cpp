// The function list's index rules, for assignments from code and for
// clicks, and its two-column arrangement.
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/app_environment.h"
#include "tests/ui/user_input.h"
#include "ui/form.h"

namespace {

class RadioGroupTest : public ::testing::Test {
 protected:
  RadioGroupTest() {
    group = form.create<ui::RadioGroup>(form, "Function Selection");
    group->setBounds(0, 0, 360, 600);
    std::vector<std::string> items;
    for (int i = 0; i < 69; ++i) items.push_back("Entry" + std::to_string(i));
    group->setItems(items);
    group->setColumns(2);
    group->OnClick = [this](ui::Component* sender) {
      EXPECT_EQ(sender, group);
      indexSeenByHandler.push_back(group->itemIndex());
    };
    testsupport::takeReportedErrors();
  }

  // Sets the index without recording a handler call.
  void start(int index) {
    auto handler = std::move(group->OnClick);
    group->setItemIndex(index);
    group->OnClick = std::move(handler);
  }

  int markedButton() const { return testsupport::markedItem(*group); }

  ui::Form form;
  ui::RadioGroup* group;
  std::vector<int> indexSeenByHandler;
};

struct IndexCase {
  int start;
  int assigned;
  int resulting;
  bool handlerRuns;
};

TEST_F(RadioGroupTest, AssignmentFromCodeFollowsTheIndexRules) {
  const IndexCase cases[] = {
      {0, 5, 5, true},       // a new entry: marked, handler sees the new index
      {5, 5, 5, false},      // unchanged: no handler
      {0, 69, 68, true},     // at the count: the last entry
      {0, 100000, 68, true}, // far beyond: the last entry
      {68, 69, 68, false},   // clamps onto the current entry: no handler
      {3, -1, -1, false},    // nothing marked, no handler
      {3, -7, -1, false},    // below -1 becomes -1
      {-1, -5, -1, false},
      {-1, 0, 0, true},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", assigned " + std::to_string(c.assigned));
    start(c.start);
    indexSeenByHandler.clear();
    group->setItemIndex(c.assigned);
    EXPECT_EQ(group->itemIndex(), c.resulting);
    EXPECT_EQ(markedButton(), c.resulting);
    EXPECT_EQ(indexSeenByHandler, c.handlerRuns ? std::vector<int>{c.resulting} : std::vector<int>{});
  }
}

TEST_F(RadioGroupTest, HandlerErrorFromCodeReachesTheAssigningCode) {
  start(0);
  group->OnClick = [](ui::Component*) { throw std::runtime_error("Invalid function number"); };
  EXPECT_THROW(group->setItemIndex(7), std::runtime_error);
  EXPECT_EQ(group->itemIndex(), 7);
  EXPECT_TRUE(testsupport::takeReportedErrors().empty());
}

TEST_F(RadioGroupTest, ClicksGoThroughTheSameRules) {
  form.show();
  start(3);
  indexSeenByHandler.clear();
  testsupport::userClickItem(*group, 40);
  EXPECT_EQ(indexSeenByHandler, std::vector<int>{40});
  EXPECT_EQ(markedButton(), 40);

  testsupport::userClickItem(*group, 40);  // the marked entry again
  EXPECT_EQ(indexSeenByHandler, std::vector<int>{40});
  EXPECT_EQ(markedButton(), 40);

  // An error in the handler of a click goes to the error box; the list
  // stays usable.
  group->OnClick = [](ui::Component*) { throw std::runtime_error("boom"); };
  testsupport::userClickItem(*group, 2);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"boom"});
  EXPECT_EQ(markedButton(), 2);
}

using testsupport::Key;

struct KeyCase {
  int start;
  Key key;
  int resulting;
  bool handlerRuns;
};

TEST_F(RadioGroupTest, ArrowKeysHomeAndEndChooseAnEntryAsAClickDoes) {
  const KeyCase cases[] = {
      {5, Key::Down, 6, true},   {5, Key::Right, 6, true}, {5, Key::Up, 4, true},
      {5, Key::Left, 4, true},   {34, Key::Down, 35, true},  // into the right column
      {35, Key::Left, 34, true}, {5, Key::Home, 0, true},  {5, Key::End, 68, true},
      {0, Key::Up, 0, false},    {0, Key::Home, 0, false}, {68, Key::Down, 68, false},
      {68, Key::End, 68, false}, {5, Key::PageDown, 5, false}, {-1, Key::Down, 0, true},
      {-1, Key::Up, 0, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", key " + std::to_string(static_cast<int>(c.key)));
    start(c.start);
    indexSeenByHandler.clear();
    testsupport::userPress(*group, c.key);
    EXPECT_EQ(group->itemIndex(), c.resulting);
    EXPECT_EQ(markedButton(), c.resulting);
    EXPECT_EQ(indexSeenByHandler, c.handlerRuns ? std::vector<int>{c.resulting} : std::vector<int>{});
  }

  // An error in the handler goes to the error box, as for a click.
  group->OnClick = [](ui::Component*) { throw std::runtime_error("boom"); };
  testsupport::userPress(*group, Key::Down);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"boom"});
  EXPECT_EQ(markedButton(), 1);
}

TEST_F(RadioGroupTest, AClickFocusesTheList) {
  ui::Form other;
  auto* focusedGroup = other.create<ui::RadioGroup>(other, "List");
  focusedGroup->setBounds(0, 0, 200, 200);
  focusedGroup->setItems({"A", "B", "C"});
  other.show();
  testsupport::userClickItem(*focusedGroup, 1);
  EXPECT_TRUE(testsupport::hasFocus(*focusedGroup));
  EXPECT_EQ(focusedGroup->itemIndex(), 1);
}

TEST_F(RadioGroupTest, ItemsFillTheLeftColumnFirst) {
  const auto at = [this](int index) { return testsupport::itemBounds(*group, index); };
  EXPECT_EQ(at(34).left, at(0).left);
  EXPECT_GT(at(34).top, at(0).top);
  EXPECT_GT(at(35).left, at(34).left);
  EXPECT_EQ(at(35).top, at(0).top);
  EXPECT_EQ(at(68).left, at(35).left);
  EXPECT_LE(at(34).top + at(34).height, 600);  // inside the group
  EXPECT_EQ(group->itemText(35), "Entry35");
  try {
    group->itemText(69);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (69)");
  }
}

// Names too long for an even share of the width take the room the other
// column leaves; names that fit keep the even shares.
TEST(RadioGroupColumns, AColumnOfLongNamesTakesTheRoomTheOtherLeaves) {
  ui::Form form;
  const auto groupOf = [&form](const std::vector<std::string>& items) {
    auto* group = form.create<ui::RadioGroup>(form, "List");
    group->setBounds(0, 0, 360, 200);
    group->setColumns(2);
    group->setItems(items);
    return group;
  };
  ui::RadioGroup* even = groupOf({"A", "B", "C", "D"});
  const testsupport::ItemBounds evenLeft = testsupport::itemBounds(*even, 0);
  const testsupport::ItemBounds evenRight = testsupport::itemBounds(*even, 2);
  EXPECT_EQ(evenLeft.width, evenRight.width);

  const std::string longName(22, 'W');  // wider than half the group, narrower than all of it
  ui::RadioGroup* group = groupOf({"A", "B", longName, "D"});
  const auto at = [group](int index) { return testsupport::itemBounds(*group, index); };
  EXPECT_LT(at(0).width, evenLeft.width);
  EXPECT_GT(at(2).width, evenRight.width);
  EXPECT_EQ(at(2).left, at(0).left + at(0).width);
  EXPECT_LE(at(2).left + at(2).width, 360);
}

TEST(RadioGroupColumns, WidthsFromWhatTheColumnsNeed) {
  const struct {
    std::vector<int> needed;
    int width;
    std::vector<int> widths;
  } cases[] = {
      {{100, 120}, 300, {150, 150}},  // both fit their share
      {{40, 200}, 300, {70, 230}},    // the long column takes the room left over
      {{40, 200, 30}, 300, {50, 210, 40}},
      {{200, 200}, 300, {200, 200}},  // wider than the whole: the needs
      {{}, 300, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::columnWidths(c.needed, c.width), c.widths) << c.width;
}

// With more rows than the group shows, the rows keep the height of those
// shown and the items scroll, the marked one into view; with as many as it
// shows, nothing changes.
TEST(RadioGroupRows, RowsBeyondThoseShownScrollInsteadOfSqueezing) {
  ui::Form form;
  auto* group = form.create<ui::RadioGroup>(form, "List");
  group->setBounds(0, 0, 200, 300);
  group->setItems({"A", "B", "C", "D", "E", "F", "G", "H", "I"});
  const auto at = [group](int index) { return testsupport::itemBounds(*group, index); };
  const testsupport::ItemBounds squeezed = at(0);
  group->setRowsShown(9);
  EXPECT_EQ(at(0).height, squeezed.height);
  EXPECT_EQ(at(8).top, squeezed.top + 8 * squeezed.height);

  group->setRowsShown(5);
  const int row = at(0).height;
  EXPECT_GE(row, squeezed.height * 9 / 5);
  EXPECT_EQ(at(8).height, row);
  EXPECT_EQ(at(8).top - at(0).top, 8 * row);
  group->setItemIndex(8);
  EXPECT_EQ(testsupport::markedItem(*group), 8);
  EXPECT_LE(at(8).top + at(8).height, 300);
  EXPECT_LT(at(0).top, squeezed.top);  // scrolled up out of view
  group->setItemIndex(0);
  EXPECT_GE(at(0).top, squeezed.top);  // back in view

  group->setRowsShown(0);
  EXPECT_EQ(at(0).height, squeezed.height);
  EXPECT_EQ(at(0).width, squeezed.width);
  EXPECT_EQ(testsupport::markedItem(*group), 0);
}

}  // namespace
