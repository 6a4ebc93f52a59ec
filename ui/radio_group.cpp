// The radio buttons do not mark themselves: the group's index is the one
// state, and the buttons only show it, so a click, a key and an assignment
// from code go through the same rules. The group, not its buttons, takes
// the keyboard focus: one Tab stop for the whole list, as in a Windows
// dialog, with the focus mark drawn on the marked entry.
#include "ui/radio_group.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>
#include <string>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/qt_bridge.h"

namespace ui {

class RadioGroup::GroupWidget : public QGroupBox {
 public:
  GroupWidget(QWidget* parent, RadioGroup& group) : QGroupBox(parent), group_(group) {
    setFocusPolicy(Qt::StrongFocus);
  }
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

  // Up and Left go to the previous entry, Down and Right to the next, Home
  // and End to the first and the last; each marks its entry as a click does.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      QGroupBox::keyPressEvent(event);
      return;
    }
    const std::optional<NavigationKey> key = detail::navigationKeyOf(event->key());
    if (!key || *key == NavigationKey::PageUp || *key == NavigationKey::PageDown) {
      QGroupBox::keyPressEvent(event);
      return;
    }
    event->accept();
    if (const std::optional<int> target = radioTarget(*key, group_.itemIndex_, group_.count()))
      group_.userChose(*target);
  }

  // QGroupBox hands the focus on to a child unless it is checkable; this
  // group keeps it, and its marked entry shows it.
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    repaintFocusItem();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    repaintFocusItem();
  }

 private:
  void repaintFocusItem() {
    const int item = group_.itemIndex_ < 0 ? 0 : group_.itemIndex_;
    if (item < static_cast<int>(buttons.size())) buttons[item]->update();
  }

  RadioGroup& group_;
};

namespace {

// A radio button that leaves its checked state to the group, and takes a
// click anywhere in its cell, not only on its mark and text.
class ItemButton : public QRadioButton {
 public:
  ItemButton(const QString& text, QWidget* group, const RadioGroup& owner, int index)
      : QRadioButton(text, group), owner_(owner), index_(index) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void nextCheckState() override {}
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int focusItem = owner_.itemIndex() < 0 ? 0 : owner_.itemIndex();
    if (parentWidget()->hasFocus() && focusItem == index_) option.state |= QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);
  }

 private:
  const RadioGroup& owner_;
  int index_;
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
    auto* button = new ItemButton(detail::toDisplay(items_[i]), group, *this, i);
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
  widget()->setFocus(Qt::MouseFocusReason);
  userChose(index);
}

void RadioGroup::userChose(int index) {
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
