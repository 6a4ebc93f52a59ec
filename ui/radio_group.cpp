// The radio buttons do not mark themselves: the group's index is the one
// state, and the buttons only show it, so a click and an assignment from
// code go through the same rules.
#include "ui/radio_group.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <string>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/qt_bridge.h"

namespace ui {

class RadioGroup::GroupWidget : public QGroupBox {
 public:
  GroupWidget(QWidget* parent, RadioGroup& group) : QGroupBox(parent), group_(group) {}
  std::vector<QRadioButton*> buttons;

  // The area inside the frame, below the title, as the style draws it.
  QRect itemArea() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QGroupBox::resizeEvent(event);
    group_.arrange();
  }

 private:
  RadioGroup& group_;
};

namespace {

// A radio button that leaves its checked state to the group, and takes a
// click anywhere in its cell, not only on its mark and text.
class ItemButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, std::string_view caption)
    : Control(new GroupWidget(parent, *this)) {
  static_cast<QGroupBox*>(widget())->setTitle(detail::toDisplay(caption));
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::setItems(const std::vector<std::string>& items) {
  auto* group = static_cast<GroupWidget*>(widget());
  for (QRadioButton* button : group->buttons) {
    button->hide();
    button->deleteLater();
  }
  group->buttons.clear();
  items_ = items;
  itemIndex_ = -1;
  for (int i = 0; i < count(); ++i) {
    auto* button = new ItemButton(detail::toDisplay(items_[i]), group);
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::clicked, [this, i] { userClicked(i); });
    group->buttons.push_back(button);
    button->show();
  }
  arrange();
}

const std::string& RadioGroup::itemText(int index) const {
  if (index < 0 || index >= count())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
  return items_[index];
}

void RadioGroup::setColumns(int columns) {
  columns_ = columns < 1 ? 1 : columns;
  arrange();
}

void RadioGroup::setItemIndex(int index) {
  if (index < -1) index = -1;
  if (index >= count()) index = count() - 1;
  if (index == itemIndex_) return;
  auto* group = static_cast<GroupWidget*>(widget());
  if (itemIndex_ >= 0) group->buttons[itemIndex_]->setChecked(false);
  itemIndex_ = index;
  if (itemIndex_ < 0) return;
  group->buttons[itemIndex_]->setChecked(true);
  if (OnClick) OnClick(this);
}

void RadioGroup::userClicked(int index) {
  dispatch([this, index] { setItemIndex(index); });
}

// Column-major: with n items in c columns each column holds ceil(n / c),
// the rows share the height below the title evenly.
void RadioGroup::arrange() {
  auto* group = static_cast<GroupWidget*>(widget());
  if (items_.empty()) return;
  const int perColumn = (count() + columns_ - 1) / columns_;
  const QRect area = group->itemArea().adjusted(4, 1, -4, -1);
  const int left = area.left();
  const int top = area.top();
  const int width = area.width() / columns_;
  const int rowHeight = area.height() / perColumn;
  for (int i = 0; i < count(); ++i) {
    const int column = i / perColumn;
    const int row = i % perColumn;
    group->buttons[i]->setGeometry(left + column * width, top + row * rowHeight, width, rowHeight);
  }
}

}  // namespace ui
