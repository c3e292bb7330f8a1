// The real window: one frameless top-level window that mirrors the runtime.
//
// Provides: the runtime's composite (in device pixels) copied one to one
// into a backing store that keeps its pixels across sizes on X11 (only what
// the runtime reports changed is copied and sent to the X server; what the
// server exposes is sent again from the store), the shape as a mask, the
// cursor, the runtime's geometry (frameless, so the client area is the whole
// window), pointer presses, moves and releases posted in screen pixels with
// the X server's timestamps (a double-click is posted as a plain press: the
// runtime makes its own), the window manager's close request, its minimize,
// restore, maximize, moves and sizes posted back as facts (the runtime
// decides what they mean), the runtime's minimum size as the window
// manager's size hint; the keys of forms/keyboard.h posted as they go down
// (Alt+F4 is the window manager's and comes as a close request); the
// runtime's accessible tree as Qt's accessibility (accessible_window.h),
// the window's accessibleRoot().
// Lacks: the program's own maximize is a plain window given the work area (which
// the runtime computes), not the window manager's maximized state.
#pragma once

#include <QBackingStore>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QWindow>
#include <functional>

#include "forms/host.h"
#include "forms/host_events.h"
#include "forms/image.h"
#include "forms/request_answers.h"
#include "hosts/qt/accessible_window.h"

namespace qthost {

class HostWindow : public QWindow {
 public:
  HostWindow();

  void attach(forms::HostEvents& events) {
    events_ = &events;
    accessible_.attach(&events);
  }
  // After the end nothing more is posted and the window is hidden.
  void detach();

  void setFrame(const forms::PixelRect& frame);
  // The least size the window manager may give (WM_NORMAL_HINTS).
  void setMinimum(int width, int height);
  void present(const forms::Image& composite, const forms::PixelRect& dirty);
  void setShape(const forms::Region& shape);
  void setPointer(forms::MousePointer pointer);
  void applyState(forms::WindowState state);
  void setAccessibleTree(const forms::AccessibleTree& tree,
                         const forms::AccessibleChanges& changes) {
    accessible_.update(tree, changes);
  }
  QAccessibleInterface* accessibleRoot() const override { return accessible_.root(); }

  // Runs `then` from the event loop once the first frame has been painted.
  void afterFirstFrame(std::function<void()> then) { afterFirstFrame_ = std::move(then); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void postPress(QMouseEvent* event);
  // What the X server says the window became: the answer to a request of
  // the runtime's, or the window manager's own doing.
  void platformPlaced(const QPoint& at);
  void platformSized(const QSize& size);
  void stateChanged(Qt::WindowStates was);
  // Makes the store hold at least so many device pixels, growing it
  // geometrically (a store made anew holds no frame).
  void reserve(int deviceWidth, int deviceHeight);
  void copyIntoStore(const forms::Image& composite, const forms::PixelRect& area);
  void flushStore(const QRegion& logicalArea);

  forms::HostEvents* events_ = nullptr;
  std::function<void()> afterFirstFrame_;
  // What the window shows, in device pixels from its top-left: the store
  // outlives changes of size (its pixels would be lost at each one), so on
  // X11 it is only ever made larger than the window.
  QBackingStore store_;
  const bool storeOutgrowsWindow_;
  QSize storeDevice_;        // its size in device pixels
  QSize storeFor_;           // the composite's size it was last made for
  bool holdsFrame_ = false;  // it holds a whole composite
  QRegion unflushed_;        // copied into it and not yet sent to the server
  bool flushQueued_ = false;
  // Places and sizes asked of the window manager and not yet answered: a
  // move or size to one of them is the answer to the runtime's own geometry
  // (also an older one, answered late); any other was made by the window
  // manager or the user through it.
  forms::GeometryRequests requests_;
  AccessibleWindow accessible_{*this};
};

}  // namespace qthost
