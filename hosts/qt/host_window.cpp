#include "hosts/qt/host_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "forms/device_scale.h"
#include "forms/vocabulary.h"
#include "hosts/qt/key_input.h"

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

// The next size of a store that must hold `needed`: half as large again
// as before, so that a drag that widens the window by a pixel per step
// remakes it a few times, not at every step.
int Grown(int had, int needed) { return had >= needed ? had : std::max(needed, had + had / 2); }

bool HoldsOpaquePixelsAsTheCompositeDoes(QImage::Format format) {
  // 0xFFRRGGBB is each of these, byte for byte.
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

HostWindow::HostWindow()
    : store_(this),
      // X11 shows only the window's part of a larger store. Elsewhere (a
      // Wayland surface takes the size of the buffer it is given) the store
      // is the window's size and is made anew at each size.
      storeOutgrowsWindow_(QGuiApplication::platformName() == QLatin1String("xcb")),
      systemPlacesWindow_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
  setSurfaceType(QSurface::RasterSurface);
  setFlags(Qt::Window | Qt::FramelessWindowHint);
  if (systemPlacesWindow_) {
    // A Wayland surface has no shape of its own: what lies outside the
    // window's shape is made transparent pixels (and takes no input).
    QSurfaceFormat format = requestedFormat();
    format.setAlphaBufferSize(8);
    setFormat(format);
  }
}

void HostWindow::detach() {
  events_ = nullptr;
  accessible_.attach(nullptr);
  hide();
}

void HostWindow::present(const forms::Image& composite, const forms::PixelRect& dirty) {
  const int w = composite.width(), h = composite.height();
  if (w <= 0 || h <= 0) return;
  // A Wayland store paints into the surface's own buffers: the surface
  // must exist before the first frame, which comes before the window shows.
  if (systemPlacesWindow_ && handle() == nullptr) create();
  // Copied now: the runtime may reshape its image before the server asks
  // for pixels again. A store just made holds nothing yet and takes the
  // whole composite; otherwise it holds the last one, and the runtime's
  // composite keeps its pixels at the top-left across sizes and reports
  // what changed, so only that is copied and sent, also while a drag changes
  // the size at every step.
  reserve(w, h);
  const forms::PixelRect whole{0, 0, w, h};
  const forms::PixelRect changed = forms::Intersect(holdsFrame_ ? dirty : whole, whole);
  if (changed.empty()) return;
  copyIntoStore(composite, changed);
  holdsFrame_ = true;
  // Sent to the server once the events at hand are handled: after a burst
  // of steps the window shows the last one, and the server, which reads the
  // store's memory itself, is waited for once per batch, not at every step.
  unflushed_ +=
      LogicalArea(QRect(changed.x, changed.y, changed.width, changed.height), devicePixelRatio());
  if (!flushQueued_) {
    flushQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          flushQueued_ = false;
          flushStore(std::exchange(unflushed_, QRegion()));
        },
        Qt::QueuedConnection);
  }
}

void HostWindow::reserve(int deviceWidth, int deviceHeight) {
  const QSize needed(deviceWidth, deviceHeight);
  if (storeOutgrowsWindow_
          ? storeDevice_.width() >= deviceWidth && storeDevice_.height() >= deviceHeight
          : storeFor_ == needed)
    return;
  const qreal ratio = devicePixelRatio();
  const int width = storeOutgrowsWindow_ ? Grown(storeDevice_.width(), deviceWidth) : deviceWidth;
  const int height =
      storeOutgrowsWindow_ ? Grown(storeDevice_.height(), deviceHeight) : deviceHeight;
  // The store is sized in the window's logical pixels: enough of them to
  // cover the device pixels asked for.
  const QSize logical(int(std::ceil(width / ratio)), int(std::ceil(height / ratio)));
  store_.resize(logical);
  unflushed_ = QRegion();
  storeFor_ = needed;
  storeDevice_ =
      QSize(int(std::floor(logical.width() * ratio)), int(std::floor(logical.height() * ratio)));
  holdsFrame_ = false;  // a store made anew has lost its pixels
}

void HostWindow::copyIntoStore(const forms::Image& composite, const forms::PixelRect& area) {
  store_.beginPaint(
      QRegion(LogicalArea(QRect(area.x, area.y, area.width, area.height), devicePixelRatio())));
  QPaintDevice* device = store_.paintDevice();
  if (device != nullptr && device->devType() == QInternal::Image) {
    // The store's pixels are the device's, whatever ratio its painter would
    // scale by: the composite goes in one to one.
    QImage& image = *static_cast<QImage*>(device);
    const QRect target = QRect(area.x, area.y, area.width, area.height).intersected(image.rect());
    if (!target.isEmpty() && HoldsOpaquePixelsAsTheCompositeDoes(image.format())) {
      uchar* bits = image.bits();
      const size_t rowBytes = size_t(target.width()) * sizeof(forms::Pixel);
      for (int y = target.top(); y <= target.bottom(); ++y) {
        std::memcpy(bits + qsizetype(y) * image.bytesPerLine() + qsizetype(target.left()) * 4,
                    composite.row(y) + target.left(), rowBytes);
      }
    } else if (!target.isEmpty()) {
      // Another pixel layout (a 16-bit screen): Qt converts.
      QImage pixels(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                    image.format());
      const QImage source(reinterpret_cast<const uchar*>(composite.row(0)), composite.width(),
                          composite.height(), qsizetype(composite.stride()) * 4,
                          QImage::Format_RGB32);
      QPainter painter(&pixels);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(target.topLeft(), source, target);
    }
    if (systemPlacesWindow_ && !target.isEmpty()) clearOutsideShape(image, target);
  }
  store_.endPaint();
}

void HostWindow::clearOutsideShape(QImage& image, const QRect& area) {
  if (shape_.isEmpty()) return;
  // The shape is in the window's pixels, the image in device pixels: each
  // device pixel shows the window pixel its centre falls in.
  QRegion shown = shape_;
  if (const forms::DeviceScale scale(devicePixelRatio()); !scale.identity()) {
    shown = QRegion();
    for (const QRect& r : shape_) {
      const forms::PixelRect d =
          scale.toDevice(forms::PixelRect{r.x(), r.y(), r.width(), r.height()});
      shown += QRect(d.x, d.y, d.width, d.height);
    }
  }
  for (const QRect& outside : QRegion(area) - shown) {
    for (int y = outside.top(); y <= outside.bottom(); ++y) {
      std::memset(image.scanLine(y) + qsizetype(outside.left()) * 4, 0,
                  size_t(outside.width()) * 4);
    }
  }
}

void HostWindow::flushStore(const QRegion& logicalArea) {
  if (!isExposed() || !holdsFrame_) return;
  QRegion area = logicalArea;
  if (systemPlacesWindow_) {
    // A Wayland buffer is the window's size: one of another size would
    // resize the window before the compositor agreed (a maximize not yet
    // configured; refused outright once it is). The frame is sent whole
    // once the window has its size.
    if (store_.size() != size()) {
      frameWaitsForSize_ = true;
      return;
    }
    if (std::exchange(frameWaitsForSize_, false)) area = QRect(QPoint(0, 0), size());
  }
  store_.flush(area);
  if (afterFirstFrame_) {
    // After this frame has been sent to the screen.
    QTimer::singleShot(0, this, std::exchange(afterFirstFrame_, nullptr));
  }
}

void HostWindow::setFrame(const forms::PixelRect& frame) {
  // Never asked while minimized: a configure request on an iconic window
  // would make the window manager show it again. Before the window shows,
  // what the server answers is not looked at.
  const QRect rect(frame.x, frame.y, frame.width, frame.height);
  origin_ = rect.topLeft();
  // The system gives a maximized window its geometry (one it did not give
  // is refused, on Wayland as a protocol error): the runtime's work area is
  // not asked. The geometry of a restore asked of the system is asked once
  // the system has restored the window.
  heldFrame_.reset();
  if (askedState_ == forms::WindowState::Maximized) return;
  if (systemStates_ & Qt::WindowMaximized) {
    heldFrame_ = rect;
    return;
  }
  if (systemPlacesWindow_) {
    // No place of its own: only the size is asked, and answered.
    if (!isVisible()) {
      resize(rect.size());
      requests_.restart(frame);
    } else if (size() != rect.size()) {
      requests_.askedSize(frame.width, frame.height);
      resize(rect.size());
    }
    return;
  }
  if (!isVisible()) {
    setGeometry(rect);
    requests_.restart(frame);
    return;
  }
  const bool asksAnew = !requests_.lastAsked(frame);
  // Qt sends no request for the geometry the server reported last, but the
  // window has been asked for another one since (a late answer came between
  // two steps of a drag that swings back): the window would stay at that
  // other one. QWindow::resize always sends.
  const bool qtWouldSkip = geometry() == rect;
  requests_.asked(frame);
  if (asksAnew && qtWouldSkip)
    resize(rect.size());
  else
    setGeometry(rect);
}

void HostWindow::setMinimum(int width, int height) { setMinimumSize(QSize(width, height)); }

void HostWindow::showEvent(QShowEvent* event) {
  QWindow::showEvent(event);
  // The window is about to be mapped: every request from here on is
  // answered by the server.
  const QRect now = geometry();
  requests_.restart({now.x(), now.y(), now.width(), now.height()});
}

// The window's own moves and sizes are what the X server reports, each
// request's answer among them (QWindow's geometry follows the server).
void HostWindow::moveEvent(QMoveEvent* event) {
  // A Wayland client never learns where its window is: what Qt reports is
  // its own idea, not the compositor's.
  if (!systemPlacesWindow_) platformPlaced(event->pos());
}

void HostWindow::resizeEvent(QResizeEvent* event) {
  platformSized(event->size());
  // The frame composed for this size before the window had it.
  if (frameWaitsForSize_ && !flushQueued_) flushStore(QRegion());
}

void HostWindow::platformPlaced(const QPoint& at) {
  if (requests_.answersPlace(at.x(), at.y())) return;
  if (events_ == nullptr || (windowStates() & Qt::WindowMinimized) || !isVisible()) return;
  events_->PostWindowMoved(at.x(), at.y());
}

void HostWindow::platformSized(const QSize& size) {
  if (requests_.answersSize(size.width(), size.height())) return;
  if (events_ == nullptr || (windowStates() & Qt::WindowMinimized) || !isVisible()) return;
  events_->PostWindowSized(size.width(), size.height());
}

void HostWindow::setShape(const forms::Region& shape) {
  QRegion region;
  if (!shape.empty()) {
    std::vector<QRect> rects;
    for (const forms::PixelRect& r : shape.rects()) rects.emplace_back(r.x, r.y, r.width, r.height);
    region.setRects(rects.data(), int(rects.size()));
  }
  setMask(region);
  if (systemPlacesWindow_ && region != shape_) {
    // The pixels outside the shape are cleared as the composite is copied
    // in: the next present copies it whole, by the new shape.
    shape_ = region;
    holdsFrame_ = false;
  }
}

void HostWindow::setPointer(forms::MousePointer pointer) {
  switch (pointer) {
    case forms::MousePointer::SizeWE:
      setCursor(QCursor(Qt::SizeHorCursor));
      break;
    case forms::MousePointer::SizeNS:
      setCursor(QCursor(Qt::SizeVerCursor));
      break;
    case forms::MousePointer::Arrow:
    case forms::MousePointer::Default:
      setCursor(QCursor(Qt::ArrowCursor));
      break;
  }
}

void HostWindow::applyState(forms::WindowState state) {
  askedState_ = state;
  const Qt::WindowStates now = windowStates();
  switch (state) {
    case forms::WindowState::Minimized:
      showMinimized();
      return;
    case forms::WindowState::Maximized:
      // Asked of the window manager (_NET_WM_STATE) or the compositor
      // (xdg-toplevel), which then gives the size: the two agree on the
      // state, and the system's own restore works.
      if ((now & Qt::WindowMinimized) || !(now & Qt::WindowMaximized)) showMaximized();
      return;
    case forms::WindowState::Normal:
      if (now & (Qt::WindowMinimized | Qt::WindowMaximized)) showNormal();
      return;
  }
}

bool HostWindow::handMoveToSystem() { return systemPlacesWindow_ && startSystemMove(); }

bool HostWindow::handResizeToSystem(forms::WindowEdges edges) {
  if (!systemPlacesWindow_) return false;
  Qt::Edges qtEdges;
  if (forms::Holds(edges, forms::WindowEdges::Left)) qtEdges |= Qt::LeftEdge;
  if (forms::Holds(edges, forms::WindowEdges::Top)) qtEdges |= Qt::TopEdge;
  if (forms::Holds(edges, forms::WindowEdges::Right)) qtEdges |= Qt::RightEdge;
  if (forms::Holds(edges, forms::WindowEdges::Bottom)) qtEdges |= Qt::BottomEdge;
  return qtEdges != Qt::Edges() && startSystemResize(qtEdges);
}

HostWindow::ScreenPoint HostWindow::screenPoint(const QMouseEvent* event) const {
  // On Wayland a position is the window's own: it lies where the runtime
  // put the window, whatever the compositor did with it.
  const QPointF at =
      systemPlacesWindow_ ? event->position() + QPointF(origin_) : event->globalPosition();
  return {int32_t(qRound(at.x())), int32_t(qRound(at.y()))};
}

void HostWindow::paintEvent(QPaintEvent* event) {
  // The server lost what the window showed there (it was mapped, grew or
  // came out from under another window): the store still holds it.
  flushStore(event->region());
}

void HostWindow::postPress(QMouseEvent* event) {
  const int16_t button = ButtonCode(event->button());
  if (events_ == nullptr || button == 0) return;
  const ScreenPoint at = screenPoint(event);
  events_->PostPointerPress(button, at.x, at.y, ShiftCode(event->modifiers()), event->timestamp());
}

void HostWindow::mousePressEvent(QMouseEvent* event) { postPress(event); }

// Qt turns the second press of a quick pair into this; the runtime makes
// its own double-clicks from plain presses.
void HostWindow::mouseDoubleClickEvent(QMouseEvent* event) { postPress(event); }

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
  const int16_t button = ButtonCode(event->button());
  if (events_ == nullptr || button == 0) return;
  const ScreenPoint at = screenPoint(event);
  events_->PostPointerRelease(button, at.x, at.y, ShiftCode(event->modifiers()));
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
  if (events_ == nullptr) return;
  const ScreenPoint at = screenPoint(event);
  events_->PostPointerMove(at.x, at.y, ShiftCode(event->modifiers()), ButtonMask(event->buttons()));
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
  const std::optional<forms::Key> key = KeyOf(event->key());
  if (events_ == nullptr || !key) {
    QWindow::keyPressEvent(event);
    return;
  }
  events_->PostKeyDown(*key, ShiftCode(event->modifiers()), event->isAutoRepeat());
}

void HostWindow::closeEvent(QCloseEvent* event) {
  // The program decides: its close handling ends it, or not.
  event->ignore();
  if (events_ != nullptr) events_->PostCloseRequest();
}

bool HostWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) shownAgain();
  if (event->type() != QEvent::WindowStateChange) return QWindow::event(event);
  const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const bool handled = QWindow::event(event);
  stateChanged(was);
  return handled;
}

void HostWindow::shownAgain() {
  // A Wayland compositor never says that it minimized or restored a window
  // (xdg-toplevel has no such state): a minimized window it makes active
  // again is one it has shown again, from its task bar or window switcher.
  if (!systemPlacesWindow_ || askedState_ != forms::WindowState::Minimized) return;
  askedState_ = forms::WindowState::Normal;
  if (events_ != nullptr) events_->PostWindowRestored();
}

void HostWindow::stateChanged(Qt::WindowStates was) {
  // What the system says the window is (QWindow's own states are the last
  // asked, before the system answers).
  const Qt::WindowStates is = windowStates();
  systemStates_ = is;
  // A change the system makes is its answer, and the state, whatever was
  // asked before it. A report of no change answers nothing (a compositor's
  // configure sent before it saw the request: it activated the window).
  if (is != was) {
    askedState_ = (is & Qt::WindowMinimized)   ? forms::WindowState::Minimized
                  : (is & Qt::WindowMaximized) ? forms::WindowState::Maximized
                                               : forms::WindowState::Normal;
  }
  if ((is & Qt::WindowMaximized) && !(was & Qt::WindowMaximized) && systemPlacesWindow_) {
    // The runtime puts a maximized window on the work area it was told of,
    // and converts the pointer with that place.
    if (const QScreen* s = screen()) origin_ = s->availableGeometry().topLeft();
  }
  if (heldFrame_ && !(is & Qt::WindowMaximized)) {
    const QRect frame = *heldFrame_;
    setFrame({frame.x(), frame.y(), frame.width(), frame.height()});
  }
  if (events_ == nullptr) return;
  // Facts only: the runtime knows what the window was before and decides
  // what a restore returns to. Its own requests come back as no change.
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
