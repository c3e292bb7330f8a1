// The real window: one frameless top-level widget that mirrors the runtime.
//
// Provides: the runtime's composite (in device pixels) painted one to one
// from a copy (only the dirty part is repainted), the shape as a mask, the cursor, the runtime's geometry
// (frameless, so the client area is the whole window), pointer presses,
// moves and releases posted in screen pixels with the X server's timestamps
// (a double-click is posted as a plain press: the runtime makes its own),
// the window manager's close request, its minimize, restore, maximize,
// moves and sizes posted back as facts (the runtime decides what they mean),
// the runtime's minimum size as the window manager's size hint.
// Lacks: keys (the program handles none; Alt+F4 comes as a close request);
// the program's own maximize is a plain window given the work area (which
// the runtime computes), not the window manager's maximized state.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>

#include "forms/host.h"
#include "forms/host_events.h"
#include "forms/image.h"
#include "hosts/qt/request_echoes.h"

namespace qthost {

class HostWindow : public QWidget {
 public:
  HostWindow();

  void attach(forms::HostEvents& events) { events_ = &events; }
  // After the end nothing more is posted and the window is hidden.
  void detach();

  void setFrame(const forms::PixelRect& frame);
  // The least size the window manager may give (WM_NORMAL_HINTS).
  void setMinimum(int width, int height);
  void present(const forms::Image& composite, const forms::PixelRect& dirty);
  void setShape(const forms::Region& shape);
  void setPointer(forms::MousePointer pointer);
  void applyState(forms::WindowState state);

  // Runs `then` from the event loop once the first frame has been painted.
  void afterFirstFrame(std::function<void()> then) { afterFirstFrame_ = std::move(then); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void postPress(QMouseEvent* event);
  // What the X server says the window became: the answer to a request of
  // the runtime's, or the window manager's own doing.
  void platformPlaced(const QPoint& at);
  void platformSized(const QSize& size);
  const uchar* pixelBytes() const { return reinterpret_cast<const uchar*>(pixels_.row(0)); }

  forms::HostEvents* events_ = nullptr;
  std::function<void()> afterFirstFrame_;
  forms::Image pixels_;  // what image_ shows
  QImage image_;
  // Places and sizes asked of the window manager and not yet answered: a
  // move or size to one of them is the echo of the runtime's own geometry
  // (also an older one, answered late); any other was made by the window
  // manager or the user through it.
  RequestEchoes<QPoint> places_;
  RequestEchoes<QSize> sizes_;
  bool watchingPlatformWindow_ = false;
};

}  // namespace qthost
