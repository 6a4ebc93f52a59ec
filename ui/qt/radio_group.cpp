// The radio group's widget: a group box of radio buttons. The group, not
// its buttons, takes the keyboard focus: one Tab stop for the whole list, as
// in a Windows dialog, with the focus mark drawn on the marked entry.
#include "ui/radio_group.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

#include "ui/qt/qt_bridge.h"

namespace ui {
namespace {

class GroupWidget : public QGroupBox {
 public:
  GroupWidget(QWidget* parent, RadioGroup& group) : QGroupBox(parent), group_(group) {
    setFocusPolicy(Qt::StrongFocus);
  }
  std::vector<QRadioButton*> buttons;
  // Where the items scroll: the area over the item area and the content
  // the buttons then live in; none otherwise.
  QScrollArea* scroller = nullptr;
  QWidget* content = nullptr;
  QWidget* itemParent() { return content ? content : this; }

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

  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<NavigationKey> key = detail::navigationKeyOf(event->key());
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || !key ||
        !group_.keyPressed(*key)) {
      QGroupBox::keyPressEvent(event);
      return;
    }
    event->accept();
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
    const int item = group_.itemIndex() < 0 ? 0 : group_.itemIndex();
    if (item < static_cast<int>(buttons.size())) buttons[item]->update();
  }

  RadioGroup& group_;
};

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
    if (owner_.widget()->hasFocus() && focusItem == index_) option.state |= QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);
  }

 private:
  const RadioGroup& owner_;
  int index_;
};

GroupWidget* groupOf(const RadioGroup& group) { return static_cast<GroupWidget*>(group.widget()); }

}  // namespace

// The Qt group keeps its buttons in its widget.
struct RadioGroup::Native {};

RadioGroup::RadioGroup(NativeWindow parent, std::string_view caption)
    : Control(new GroupWidget(parent, *this)), native_(nullptr, nullptr) {
  static_cast<QGroupBox*>(widget())->setTitle(detail::toDisplay(caption));
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::makeItems() {
  GroupWidget* group = groupOf(*this);
  for (QRadioButton* button : group->buttons) {
    button->hide();
    button->deleteLater();
  }
  group->buttons.clear();
  for (int i = 0; i < count(); ++i) {
    auto* button = new ItemButton(detail::toDisplay(items_[i]), group->itemParent(), *this, i);
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::clicked, [this, i] { userClicked(i); });
    group->buttons.push_back(button);
    button->show();
  }
}

void RadioGroup::showMark(int previous, int current) {
  GroupWidget* group = groupOf(*this);
  if (previous >= 0) group->buttons[previous]->setChecked(false);
  if (current >= 0) group->buttons[current]->setChecked(true);
}

RadioGroup::ItemArea RadioGroup::itemArea() const {
  const QRect area = groupOf(*this)->itemArea().adjusted(4, 1, -4, -1);
  return {area.left(), area.top(), area.width(), area.height()};
}

// The group keeps the focus and its frame; only the buttons move into the
// scrolled content, and back when they fit again.
RadioGroup::ItemArea RadioGroup::scrollItems(int contentHeight) {
  GroupWidget* group = groupOf(*this);
  const ItemArea area = itemArea();
  if (contentHeight <= 0) {
    if (group->scroller) {
      for (QRadioButton* button : group->buttons) {
        button->setParent(group);
        button->show();
      }
      group->scroller->deleteLater();
      group->scroller = nullptr;
      group->content = nullptr;
    }
    return area;
  }
  if (!group->scroller) {
    group->scroller = new QScrollArea(group);
    group->scroller->setFrameShape(QFrame::NoFrame);
    group->scroller->setFocusPolicy(Qt::NoFocus);
    group->scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    group->scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    group->scroller->viewport()->setAutoFillBackground(false);
    group->content = new QWidget;
    group->content->setFocusPolicy(Qt::NoFocus);
    group->scroller->setWidget(group->content);
    group->scroller->show();
  }
  group->scroller->setGeometry(area.left, area.top, area.width, area.height);
  const int width = area.width - group->scroller->verticalScrollBar()->sizeHint().width();
  group->content->resize(width, contentHeight);
  for (QRadioButton* button : group->buttons) {
    if (button->parentWidget() == group->content) continue;
    button->setParent(group->content);
    button->show();
  }
  return {0, 0, width, contentHeight};
}

// Set on the scroll bar itself: before the window is first shown the
// scroll area has not yet taken in its content's size.
void RadioGroup::showMarkedItem() {
  GroupWidget* group = groupOf(*this);
  if (!group->scroller || itemIndex_ < 0) return;
  const QWidget* item = group->buttons[itemIndex_];
  const int view = group->scroller->height();
  QScrollBar* bar = group->scroller->verticalScrollBar();
  bar->setRange(0, std::max(0, group->content->height() - view));
  bar->setPageStep(view);
  if (item->y() < bar->value()) bar->setValue(item->y());
  else if (item->y() + item->height() > bar->value() + view) bar->setValue(item->y() + item->height() - view);
}

int RadioGroup::itemWidth(int index) const { return groupOf(*this)->buttons[index]->sizeHint().width(); }

void RadioGroup::placeItem(int index, int left, int top, int width, int height) {
  groupOf(*this)->buttons[index]->setGeometry(left, top, width, height);
}

void RadioGroup::focusForClick() { widget()->setFocus(Qt::MouseFocusReason); }

// The group keeps the focus; its marked entry shows it.
void RadioGroup::focusMarkedItem() {}

}  // namespace ui
