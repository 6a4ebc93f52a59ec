// The function list's index rules, for assignments from code and for
// clicks, and its two-column arrangement.
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/app_environment.h"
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

  std::vector<QRadioButton*> buttons() const {
    const auto found = group->widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
  }
  int markedButton() const {
    int marked = -1;
    const auto all = buttons();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
      if (!all[i]->isChecked()) continue;
      EXPECT_EQ(marked, -1) << "two entries marked";
      marked = i;
    }
    return marked;
  }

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
  QTest::mouseClick(buttons()[40], Qt::LeftButton);
  EXPECT_EQ(indexSeenByHandler, std::vector<int>{40});
  EXPECT_EQ(markedButton(), 40);

  QTest::mouseClick(buttons()[40], Qt::LeftButton);  // the marked entry again
  EXPECT_EQ(indexSeenByHandler, std::vector<int>{40});
  EXPECT_EQ(markedButton(), 40);

  // An error in the handler of a click goes to the error box; the list
  // stays usable.
  group->OnClick = [](ui::Component*) { throw std::runtime_error("boom"); };
  QTest::mouseClick(buttons()[2], Qt::LeftButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"boom"});
  EXPECT_EQ(markedButton(), 2);
}

struct KeyCase {
  int start;
  Qt::Key key;
  int resulting;
  bool handlerRuns;
};

TEST_F(RadioGroupTest, ArrowKeysHomeAndEndChooseAnEntryAsAClickDoes) {
  const KeyCase cases[] = {
      {5, Qt::Key_Down, 6, true},   {5, Qt::Key_Right, 6, true}, {5, Qt::Key_Up, 4, true},
      {5, Qt::Key_Left, 4, true},   {34, Qt::Key_Down, 35, true},  // into the right column
      {35, Qt::Key_Left, 34, true}, {5, Qt::Key_Home, 0, true},  {5, Qt::Key_End, 68, true},
      {0, Qt::Key_Up, 0, false},    {0, Qt::Key_Home, 0, false}, {68, Qt::Key_Down, 68, false},
      {68, Qt::Key_End, 68, false}, {-1, Qt::Key_Down, 0, true}, {-1, Qt::Key_Up, 0, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", key " + std::to_string(static_cast<int>(c.key)));
    start(c.start);
    indexSeenByHandler.clear();
    QTest::keyClick(group->widget(), c.key);
    EXPECT_EQ(group->itemIndex(), c.resulting);
    EXPECT_EQ(markedButton(), c.resulting);
    EXPECT_EQ(indexSeenByHandler, c.handlerRuns ? std::vector<int>{c.resulting} : std::vector<int>{});
  }

  // An error in the handler goes to the error box, as for a click.
  group->OnClick = [](ui::Component*) { throw std::runtime_error("boom"); };
  QTest::keyClick(group->widget(), Qt::Key_Down);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"boom"});
  EXPECT_EQ(markedButton(), 1);
}

TEST_F(RadioGroupTest, TheListIsOneTabStopThatAClickFocuses) {
  for (QRadioButton* button : buttons()) ASSERT_EQ(button->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(group->widget()->focusPolicy() & Qt::TabFocus);

  ui::Form other;
  auto* focusedGroup = other.create<ui::RadioGroup>(other, "List");
  focusedGroup->setBounds(0, 0, 200, 200);
  focusedGroup->setItems({"A", "B", "C"});
  other.show();
  const auto found = focusedGroup->widget()->findChildren<QRadioButton*>();
  QTest::mouseClick(found[1], Qt::LeftButton);
  EXPECT_EQ(other.widget()->focusWidget(), focusedGroup->widget());
  EXPECT_EQ(focusedGroup->itemIndex(), 1);
}

TEST_F(RadioGroupTest, ItemsFillTheLeftColumnFirst) {
  const auto all = buttons();
  ASSERT_EQ(all.size(), 69u);
  EXPECT_EQ(all[34]->x(), all[0]->x());
  EXPECT_GT(all[35]->x(), all[34]->x());
  EXPECT_EQ(all[35]->y(), all[0]->y());
  EXPECT_EQ(all[68]->x(), all[35]->x());
  EXPECT_LT(all[34]->geometry().bottom(), group->widget()->height());
  EXPECT_EQ(group->itemText(35), "Entry35");
  EXPECT_THROW(group->itemText(69), std::exception);
}

}  // namespace
