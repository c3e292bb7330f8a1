// The Linux desktop host on Qt 6 Widgets, its sounds on the PulseAudio client.
//
// Provides:
//   [x] one frameless top-level window with a task-bar entry, the window
//       icon of the application and the runtime's caption as its title
//   [x] the composite copied into a backing store kept across sizes, only
//       the changed rectangles sent to the X server (once per batch of
//       events), the shape as a mask, the cursor, the geometry the runtime
//       computes
//   [x] pointer input posted unmerged, in screen pixels; close requests,
//       minimize, restore, maximize, moves and sizes made by the window
//       manager posted back as facts; the minimum size as its size hint;
//       the program's maximize and restore asked of the window manager
//       (_NET_WM_STATE), whose answer is the state
//   [x] native Wayland on a Wayland session: the compositor places the
//       window and takes the drags the runtime offers (system move and
//       resize), maximize, restore and minimize asked of it (xdg-toplevel),
//       each size it configures posted, the frame sent only at the window's
//       size, the pixels outside the shape transparent
//   [x] high-density screens: the layout stays at Qt's logical pixels and
//       the composite comes at the screen's device pixel ratio (tiles
//       scaled by nearest neighbour, labels drawn at the device's size),
//       painted one to one
//   [x] screen metrics of the window's screen (work area included), and a
//       change of the screens (sizes, work areas, screens added, removed or
//       made primary) posted as the fact it is (screen_watch.h);
//       double-click time and distance from Qt's style hints
//   [x] BMP decoding through Qt's image reader, from the bytes read and checked once
//   [x] labels in "Tahoma" (Debian's free Tahoma when installed) or a sans
//       face with Cyrillic, sized at the screen's DPI
//   [x] the keyboard: Tab, Space, Enter, F10 and the Menu key posted to the
//       runtime (it decides: focus, press, the icon menu from Shift+F10)
//   [x] accessibility: the runtime's tree through Qt's accessibility to
//       AT-SPI (a frame named by the caption, its buttons with names, places,
//       states and default actions; name and focus changes announced)
//   [x] a real QMenu at the pointer, or at a point the runtime gives (a
//       menu from the keyboard opens at the icon), ('&' access keys), a QMessageBox with
//       the information icon and one OK button (Ctrl+C copies its text, as
//       the platform boxes of Windows do), the platform's beep
//   [x] wave sounds through the sound server's client library (the module
//       tesk-sound.so, see sound_player.h): asynchronous, silent for a
//       missing or unplayable file, a request while a sound plays dropped
//   [x] run-time errors as a critical box and the same text on stderr; the
//       end hides the window at once and lets a playing sound be heard to
//       its end by the audio output, tears the output down, then leaves the
//       event loop with the status, all within 2 s whatever the sound
//       server does (end_bound.h); the audio output is a
//       module of the executable's own folder (sound_output.h; the skin may
//       lie elsewhere, see hosts/files/skin_home.h), read and checked as
//       outside input (module_file.h), loaded once the first frame is on
//       screen and connected by the first sound; without it every sound is
//       silence (one line on stderr when a module is there but unusable)
// Lacks:
//   [ ] a change of the device pixel ratio alone while running (Qt 6.4
//       signals none; on Wayland a change of the output's scale keeps the
//       frame at the old density): the ratio is read at start and when the
//       screens change
//   [ ] on Wayland, where the window is (a client is never told): the
//       runtime's place is its own, and a restore comes back where the
//       compositor puts it
#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "forms/host.h"
#include "forms/host_events.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/screen_watch.h"
#include "hosts/qt/sound_loader.h"
#include "hosts/qt/text_renderer.h"

namespace qthost {

class QtHost : public forms::Host {
 public:
  // Needs the QApplication to exist. `app` names the program; its path is
  // the executable's folder.
  explicit QtHost(forms::AppInfo app);
  ~QtHost() override;

  // Where posted input goes; call once the runtime exists.
  void attach(forms::HostEvents& events);
  // Runs `task` once the first frame is on screen (before the audio output
  // is made ready), or as soon as a menu or message box is about to show
  // if that comes first; at once after either. For what the window can go
  // without for its first frame, such as its icon in the task bar.
  void afterFirstFrame(std::function<void()> task);
  // The window's icon from PNG pictures of it, smallest first (see
  // window_icon.h).
  void setIcon(const QStringList& pngFiles);

  // --- forms::Host
  forms::ScreenMetrics screenMetrics() override;
  forms::DoubleClickSettings doubleClickSettings() override;
  forms::AppInfo appInfo() override { return app_; }
  void setWindowGeometry(const forms::PixelRect& frame) override;
  void setWindowState(forms::WindowState state) override;
  void setWindowCaption(const std::string& caption) override;
  void setWindowMinimumSize(int32_t width, int32_t height) override;
  void setWindowShape(const forms::Region& shape) override;
  void setCursor(forms::MousePointer pointer) override;
  void showWindow() override;
  void present(const forms::Image& composite, const forms::PixelRect& dirty) override;
  bool startSystemMove() override;
  bool startSystemResize(forms::WindowEdges edges) override;
  forms::Image loadBitmap(const std::string& path) override;
  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override;
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override;
  int popupMenu(const std::vector<forms::MenuEntry>& entries) override;
  int popupMenuAt(const std::vector<forms::MenuEntry>& entries, int32_t screenX,
                  int32_t screenY) override;
  void setAccessibleTree(const forms::AccessibleTree& tree,
                         const forms::AccessibleChanges& changes) override;
  void messageBox(const forms::MessageBoxRequest& box) override;
  void beep() override;
  void playSound(const forms::SoundRequest& sound) override;
  void reportError(const forms::RuntimeError& error) override;
  void endProgram(int exitCode) override;

 private:
  void runFirstFrameTasks();
  int showMenu(const std::vector<forms::MenuEntry>& entries, const QPoint& at);

  forms::AppInfo app_;
  bool firstFrameShown_ = false;
  std::vector<std::function<void()>> firstFrameTasks_;
  std::unique_ptr<HostWindow> window_;
  ScreenWatch screens_;
  TextRenderer text_;
  SoundLoader sound_;
};

}  // namespace qthost
