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
#include "ui/qt/fonts.h"
#include "ui/qt/posted_message.h"
#include "ui/qt/qt_bridge.h"

namespace ui {

QEvent::Type PostedMessageEvent::eventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

namespace {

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

}  // namespace

struct Form::Native {
  explicit Native(Form& form) : widget(form) {}
  FormWidget widget;
};

Form::Form() : native_(detail::makeNative<Native>(*this)) {}

NativeWindow Form::widget() const { return &native_->widget; }

void Form::Update() {
  // Paints what is waiting to be painted, at once, and nothing else: the
  // controls that changed have asked for it, the others stay as drawn.
  QCoreApplication::sendPostedEvents(widget(), QEvent::UpdateRequest);
}

void Form::show() { widget()->show(); }

void Form::waitUntilShown(int limitMilliseconds) {
  // A window manager maps the window some time after show(): until then
  // nothing can be painted, and a command that starts at once would leave
  // it black to its end.
  QElapsedTimer waited;
  waited.start();
  QWindow* window = widget()->windowHandle();
  while (window && !window->isExposed() && waited.elapsed() < limitMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!window->isExposed()) QThread::msleep(5);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Update();
}
void Form::close() { widget()->close(); }
bool Form::visible() const { return widget()->isVisible(); }
void Form::enable() { widget()->setEnabled(true); }
void Form::disable() { widget()->setEnabled(false); }

std::string Form::caption() const { return detail::fromDisplay(widget()->windowTitle()); }
void Form::setCaption(std::string_view caption) { widget()->setWindowTitle(detail::toDisplay(caption)); }

void Form::setClientSize(int width, int height) { widget()->setFixedSize(width, height); }

void Form::centreOnDesktop() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = widget()->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    widget()->move(frame.topLeft());
  }
}

void Form::setColor(TColor color) {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Window, detail::toQColor(color));
  widget()->setPalette(palette);
  widget()->setAutoFillBackground(true);
}

void Form::setFontPixelSize(int pixels) { widget()->setFont(detail::toolFont(pixels)); }

void Form::chainTab(const Control& first, const Control& second) {
  QWidget::setTabOrder(first.widget(), second.widget());
}

void Form::postMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The event queue takes the event over and deletes it once delivered.
  QCoreApplication::postEvent(widget(), new PostedMessageEvent(TMessage{message, wParam, lParam, 0}));
}

}  // namespace ui
