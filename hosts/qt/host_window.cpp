#include "hosts/qt/host_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <cmath>
#include <utility>
#include <vector>

#include "forms/vocabulary.h"

namespace qthost {

namespace {

// The sum of the codes of the buttons held.
int16_t ButtonMask(Qt::MouseButtons buttons) {
  int16_t mask = 0;
  if (buttons & Qt::LeftButton) mask = int16_t(mask | forms::vbLeftButton);
  if (buttons & Qt::RightButton) mask = int16_t(mask | forms::vbRightButton);
  if (buttons & Qt::MiddleButton) mask = int16_t(mask | forms::vbMiddleButton);
  return mask;
}

int16_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return forms::vbLeftButton;
    case Qt::RightButton:
      return forms::vbRightButton;
    case Qt::MiddleButton:
      return forms::vbMiddleButton;
    default:
      return 0;
  }
}

int16_t ShiftCode(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= forms::vbShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= forms::vbCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= forms::vbAltMask;
  return shift;
}

// The widget area that covers a rectangle of device pixels.
QRect LogicalArea(const QRect& device, qreal ratio) {
  if (ratio == 1.0) return device;
  const int left = int(std::floor(device.x() / ratio)), top = int(std::floor(device.y() / ratio));
  const int right = int(std::ceil((device.x() + device.width()) / ratio));
  const int bottom = int(std::ceil((device.y() + device.height()) / ratio));
  return {left, top, right - left, bottom - top};
}

struct ScreenPoint {
  int32_t x, y;
};

ScreenPoint Where(const QMouseEvent* event) {
  const QPointF global = event->globalPosition();
  return {int32_t(qRound(global.x())), int32_t(qRound(global.y()))};
}

}  // namespace

HostWindow::HostWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setMouseTracking(true);  // movements without a button held, too
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // The runtime's composite keeps its pixels at the top-left across sizes and
  // reports what changed; a resize then repaints only that and what the
  // window gains, not the whole window at every step of a drag.
  setAttribute(Qt::WA_StaticContents);
}

void HostWindow::detach() {
  events_ = nullptr;
  hide();
}

void HostWindow::present(const forms::Image& composite, const forms::PixelRect& dirty) {
  const int w = composite.width(), h = composite.height();
  if (w <= 0 || h <= 0) return;
  // A copy: the runtime may reshape its image before the paint comes. Like
  // the composite, the copy keeps what still fits across a change of size,
  // in storage that grows geometrically, so only the dirty part is copied
  // even while a drag changes the size at every step.
  const bool first = pixels_.empty();
  pixels_.resize(w, h, 0);
  if (image_.width() != w || image_.height() != h || image_.constBits() != pixelBytes()) {
    image_ = QImage(reinterpret_cast<uchar*>(pixels_.row(0)), w, h,
                    qsizetype(pixels_.stride()) * 4, QImage::Format_RGB32);
    // The composite is made in device pixels: painted one to one.
    image_.setDevicePixelRatio(devicePixelRatio());
  }
  const forms::PixelRect changed =
      forms::Intersect(first ? pixels_.bounds() : dirty, pixels_.bounds());
  if (changed.empty()) return;
  pixels_.copyFrom(composite, changed.x, changed.y, changed.width, changed.height, changed.x,
                   changed.y, 0);
  update(LogicalArea(QRect(changed.x, changed.y, changed.width, changed.height),
                     image_.devicePixelRatio()));
}

void HostWindow::setFrame(const forms::PixelRect& frame) {
  // Never asked while minimized: a configure request on an iconic window
  // would make the window manager show it again. Before the window shows,
  // what the server answers is not looked at.
  const QRect rect(frame.x, frame.y, frame.width, frame.height);
  if (!isVisible()) {
    setGeometry(rect);
    places_.restart(rect.topLeft());
    sizes_.restart(rect.size());
    return;
  }
  const bool asksAnew = places_.lastAsked() != rect.topLeft() || sizes_.lastAsked() != rect.size();
  // Qt sends no request for the geometry the server reported last, but the
  // window has been asked for another one since (a late answer came between
  // two steps of a drag that swings back): the window would stay at that
  // other one. QWindow::resize always sends.
  const bool qtWouldSkip = windowHandle() != nullptr && windowHandle()->geometry() == rect;
  places_.asked(rect.topLeft());
  sizes_.asked(rect.size());
  setGeometry(rect);
  if (asksAnew && qtWouldSkip) windowHandle()->resize(rect.size());
}

void HostWindow::setMinimum(int width, int height) { setMinimumSize(width, height); }

void HostWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The platform window exists now and is about to be mapped: its moves and
  // sizes are watched from here on, and every request from here on is
  // answered by the server.
  if (!watchingPlatformWindow_) {
    windowHandle()->installEventFilter(this);
    watchingPlatformWindow_ = true;
  }
  places_.restart(geometry().topLeft());
  sizes_.restart(geometry().size());
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
  // The platform window's moves and sizes are what the X server reports,
  // each request's answer among them; the widget's own are those asked.
  if (watched == windowHandle()) {
    if (event->type() == QEvent::Move)
      platformPlaced(static_cast<QMoveEvent*>(event)->pos());
    else if (event->type() == QEvent::Resize)
      platformSized(static_cast<QResizeEvent*>(event)->size());
  }
  return QWidget::eventFilter(watched, event);
}

void HostWindow::platformPlaced(const QPoint& at) {
  if (places_.answers(at)) return;
  if (events_ == nullptr || (windowState() & Qt::WindowMinimized) || !isVisible()) return;
  events_->PostWindowMoved(at.x(), at.y());
}

void HostWindow::platformSized(const QSize& size) {
  if (sizes_.answers(size)) return;
  if (events_ == nullptr || (windowState() & Qt::WindowMinimized) || !isVisible()) return;
  events_->PostWindowSized(size.width(), size.height());
}

void HostWindow::setShape(const forms::Region& shape) {
  if (shape.empty()) {
    clearMask();
    return;
  }
  std::vector<QRect> rects;
  for (const forms::PixelRect& r : shape.rects()) rects.emplace_back(r.x, r.y, r.width, r.height);
  QRegion region;
  region.setRects(rects.data(), int(rects.size()));
  setMask(region);
}

void HostWindow::setPointer(forms::MousePointer pointer) {
  switch (pointer) {
    case forms::MousePointer::SizeWE:
      setCursor(Qt::SizeHorCursor);
      break;
    case forms::MousePointer::SizeNS:
      setCursor(Qt::SizeVerCursor);
      break;
    case forms::MousePointer::Arrow:
    case forms::MousePointer::Default:
      setCursor(Qt::ArrowCursor);
      break;
  }
}

void HostWindow::applyState(forms::WindowState state) {
  if (state == forms::WindowState::Minimized) {
    showMinimized();
    return;
  }
  // The program's maximized state is a plain window here: the runtime gives
  // it the work area itself, after this. The window manager's own maximized
  // state (it maximized the window) ends with the runtime's normal state.
  const Qt::WindowStates now = windowState();
  if ((now & Qt::WindowMinimized) ||
      (state == forms::WindowState::Normal && (now & Qt::WindowMaximized)))
    showNormal();
}

void HostWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (image_.devicePixelRatio() == 1.0) {
    // Each part on its own: after an edge step the parts are the title bar,
    // the bottom bar and a few columns, and their bounding box is the whole
    // window.
    for (const QRect& area : event->region()) painter.drawImage(area.topLeft(), image_, area);
  } else {
    // Whole, so that its device pixels meet the screen's one to one; the
    // paint's clip keeps the work to the area asked for.
    painter.drawImage(QPointF(0, 0), image_);
  }
  if (afterFirstFrame_ && !image_.isNull()) {
    // After this paint has been flushed to the screen.
    QTimer::singleShot(0, this, std::exchange(afterFirstFrame_, nullptr));
  }
}

void HostWindow::postPress(QMouseEvent* event) {
  const int16_t button = ButtonCode(event->button());
  if (events_ == nullptr || button == 0) return;
  const ScreenPoint at = Where(event);
  events_->PostPointerPress(button, at.x, at.y, ShiftCode(event->modifiers()), event->timestamp());
}

void HostWindow::mousePressEvent(QMouseEvent* event) { postPress(event); }

// Qt turns the second press of a quick pair into this; the runtime makes
// its own double-clicks from plain presses.
void HostWindow::mouseDoubleClickEvent(QMouseEvent* event) { postPress(event); }

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
  const int16_t button = ButtonCode(event->button());
  if (events_ == nullptr || button == 0) return;
  const ScreenPoint at = Where(event);
  events_->PostPointerRelease(button, at.x, at.y, ShiftCode(event->modifiers()));
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const ScreenPoint at = Where(event);
  events_->PostPointerMove(at.x, at.y, ShiftCode(event->modifiers()), ButtonMask(event->buttons()));
}

void HostWindow::closeEvent(QCloseEvent* event) {
  // The program decides: its close handling ends it, or not.
  event->ignore();
  if (events_ != nullptr) events_->PostCloseRequest();
}

void HostWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || events_ == nullptr) return;
  // Facts only: the runtime knows what the window was before and decides
  // what a restore returns to. The echo of its own request changes nothing.
  const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const Qt::WindowStates is = windowState();
  auto entered = [&](Qt::WindowState s) { return (is & s) && !(was & s); };
  auto left = [&](Qt::WindowState s) { return (was & s) && !(is & s); };
  if (entered(Qt::WindowMinimized))
    events_->PostWindowMinimized();
  else if (left(Qt::WindowMinimized))
    events_->PostWindowRestored();
  else if (entered(Qt::WindowMaximized))
    events_->PostWindowMaximized();
  else if (left(Qt::WindowMaximized))
    events_->PostWindowUnmaximized();
}

}  // namespace qthost
