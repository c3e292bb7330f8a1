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
// manager's size hint, the runtime's maximize and restore asked of the
// window manager (its answer is the state; it gives a maximized window its
// geometry); the keys of forms/keyboard.h posted as they go down (Alt+F4 is
// the window manager's and comes as a close request); the runtime's
// accessible tree as Qt's accessibility (accessible_window.h), the window's
// accessibleRoot(). On Wayland: the compositor places the window (pointer
// positions are posted at the place the runtime gave it), takes the drags
// handed to it, and a frame goes to it only at the window's size.
// Lacks: where a Wayland compositor puts the window (a client is never told).
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWindow>
#include <functional>
#include <optional>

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
  // Where the system places the window (Wayland), hands the drag of the
  // button held now to it; elsewhere takes none (the program's handlers
  // place the window). Returns whether the system took it.
  bool handMoveToSystem();
  bool handResizeToSystem(forms::WindowEdges edges);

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
  struct ScreenPoint {
    int32_t x, y;
  };
  ScreenPoint screenPoint(const QMouseEvent* event) const;
  void postPress(QMouseEvent* event);
  // Makes the store's pixels outside the shape transparent (Wayland).
  void clearOutsideShape(QImage& image, const QRect& area);
  // What the X server says the window became: the answer to a request of
  // the runtime's, or the window manager's own doing.
  void platformPlaced(const QPoint& at);
  void platformSized(const QSize& size);
  void stateChanged(Qt::WindowStates was);
  void shownAgain();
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
  bool frameWaitsForSize_ = false;  // Wayland: composed for a size the window has not yet
  // Places and sizes asked of the window manager and not yet answered: a
  // move or size to one of them is the answer to the runtime's own geometry
  // (also an older one, answered late); any other was made by the window
  // manager or the user through it.
  forms::GeometryRequests requests_;
  // Whether the system, not the program, places the window (Wayland: a
  // client has no place of its own, and its drags are the compositor's).
  const bool systemPlacesWindow_;
  // Where the runtime put the window: on Wayland the screen position of the
  // window's pixel (0, 0) for the pointer positions posted.
  QPoint origin_;
  // The state last asked, what the system last said, and the geometry the
  // runtime asked for a restore the system has not yet made (asked once it
  // has).
  forms::WindowState askedState_ = forms::WindowState::Normal;
  Qt::WindowStates systemStates_ = Qt::WindowNoState;
  std::optional<QRect> heldFrame_;
  // The shape as the window's mask (Wayland: what stays opaque).
  QRegion shape_;
  AccessibleWindow accessible_{*this};
};

}  // namespace qthost
