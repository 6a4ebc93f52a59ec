// The form's widget: a plain QWidget whose children are placed by position,
// as the window's layout is fixed.
#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/posted_message.h"
#include "ui/qt_bridge.h"

namespace ui {

QEvent::Type PostedMessageEvent::eventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& form) : form_(form) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() == PostedMessageEvent::eventType()) {
      form_.deliver(static_cast<PostedMessageEvent*>(event)->message());
      return true;
    }
    return QWidget::event(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    form_.closed();
  }

 private:
  Form& form_;
};

Form::Form() : widget_(std::make_unique<FormWidget>(*this)) {}

Form::~Form() {
  // The widgets go first, so no event reaches a control whose wrapper is
  // already gone; the wrappers never touch their widgets when destroyed.
  widget_.reset();
  components_.clear();
}

void Form::Update() {
  // Paints what is waiting to be painted, at once, and nothing else: the
  // controls that changed have asked for it, the others stay as drawn.
  QCoreApplication::sendPostedEvents(widget_.get(), QEvent::UpdateRequest);
}

void Form::show() { widget_->show(); }

void Form::waitUntilShown(int limitMilliseconds) {
  // A window manager maps the window some time after show(): until then
  // nothing can be painted, and a command that starts at once would leave
  // it black to its end.
  QElapsedTimer waited;
  waited.start();
  QWindow* window = widget_->windowHandle();
  while (window && !window->isExposed() && waited.elapsed() < limitMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!window->isExposed()) QThread::msleep(5);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Update();
}
void Form::close() { widget_->close(); }
bool Form::visible() const { return widget_->isVisible(); }
bool Form::enabled() const { return widget_->isEnabled(); }
void Form::enable() { widget_->setEnabled(true); }
void Form::disable() { widget_->setEnabled(false); }

std::string Form::caption() const { return detail::fromDisplay(widget_->windowTitle()); }
void Form::setCaption(std::string_view caption) { widget_->setWindowTitle(detail::toDisplay(caption)); }

void Form::setClientSize(int width, int height) { widget_->setFixedSize(width, height); }

void Form::centreOnDesktop() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = widget_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget_->move(frame.topLeft());
  }
}

void Form::setColor(TColor color) {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, detail::toQColor(color));
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void Form::setFontPixelSize(int pixels) { widget_->setFont(detail::toolFont(pixels)); }

void Form::setTabOrder(std::initializer_list<const Control*> controls) {
  const Control* previous = nullptr;
  for (const Control* control : controls) {
    if (previous) QWidget::setTabOrder(previous->widget(), control->widget());
    previous = control;
  }
}

void Form::postMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The event queue takes the event over and deletes it once delivered.
  QCoreApplication::postEvent(widget_.get(), new PostedMessageEvent(TMessage{message, wParam, lParam, 0}));
}

void Form::setMessageHandler(unsigned message, std::function<void(TMessage&)> handler) {
  messageHandlers_[message] = std::move(handler);
}

void Form::deliver(TMessage& message) {
  const auto found = messageHandlers_.find(message.Msg);
  if (found != messageHandlers_.end()) dispatch([&] { found->second(message); });
}

void Form::closed() {
  if (closeHandler_) closeHandler_();
}

QWidget* Form::widget() const { return widget_.get(); }
QWidget* Form::clientWidget() const { return widget_.get(); }

}  // namespace ui
