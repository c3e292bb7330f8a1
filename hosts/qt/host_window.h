// The real window: one frameless top-level widget that mirrors the runtime.
//
// Provides: the runtime's composite painted from a copy (only the dirty part
// is repainted), the shape as a mask, the cursor, the runtime's geometry
// (frameless, so the client area is the whole window), pointer presses,
// moves and releases posted in screen pixels with the X server's timestamps
// (a double-click is posted as a plain press: the runtime makes its own),
// the window manager's close request, minimize/restore and moves posted back.
// Lacks: keys (the program handles none; Alt+F4 comes as a close request),
// the window manager's maximized state (a maximized window is simply given
// the work area, which the runtime computes).
#pragma once

#include <QImage>
#include <QWidget>
#include <deque>
#include <optional>

#include "forms/host.h"
#include "forms/image.h"

namespace forms {
class Runtime;
}

namespace qthost {

class HostWindow : public QWidget {
 public:
  HostWindow();

  void attach(forms::Runtime& runtime) { runtime_ = &runtime; }
  // After the end nothing more is posted and the window is hidden.
  void detach();

  // The runtime's geometry; held back while the window is minimized.
  void setFrame(const forms::PixelRect& frame);
  void present(const forms::Image& composite, const forms::PixelRect& dirty);
  void setShape(const forms::Region& shape);
  void setPointer(forms::MousePointer pointer);
  void applyState(forms::WindowState state);

  // The presented image, as painted (for tests and the first-frame check).
  const QImage& presented() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void postPress(QMouseEvent* event);
  void applyPendingFrame();
  void requestPlace(const QRect& rect);
  const uchar* pixelBytes() const { return reinterpret_cast<const uchar*>(pixels_.row(0)); }

  forms::Runtime* runtime_ = nullptr;
  forms::Image pixels_;  // what image_ shows
  QImage image_;
  std::optional<QRect> pendingFrame_;
  // Places asked of the window manager and not yet seen back: a move to one
  // of them is the echo of the runtime's own geometry; any other move was
  // made by the window manager or the user through it.
  std::deque<QPoint> requestedPlaces_;
  // The state the runtime last set or was told of, and the one a restore
  // from the task bar returns to.
  forms::WindowState runtimeState_ = forms::WindowState::Normal;
  forms::WindowState restoreState_ = forms::WindowState::Normal;
};

}  // namespace qthost
