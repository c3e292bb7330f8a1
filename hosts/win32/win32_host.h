// The Windows host: the form runtime on GDI, USER and winmm.
//
// Provides:
//  - one WS_POPUP window (no system frame, title bar or menu shown) with
//    CS_DBLCLKS and a task-bar button; WS_SYSMENU and WS_MINIMIZEBOX let
//    Alt+F4 and the task bar close, minimize and restore it;
//  - the runtime's composite shown with SetDIBitsToDevice, the dirty part at
//    once and everything again on WM_PAINT from the last composite;
//  - the shape through SetWindowRgn, built by GDI's own CreateRoundRectRgn when
//    the program made it as a rounded rectangle; the cursors IDC_ARROW, IDC_SIZEWE and
//    IDC_SIZENS, and the pointer captured while a button is held;
//  - the pointer posted in screen pixels with the message's own time; a
//    double-click message is posted as a plain press (the runtime makes
//    double-clicks itself from the system's time and distance);
//  - WM_CLOSE from the system (Alt+F4, the task bar) as a close request, never
//    DefWindowProc's destroy; minimize, restore and maximize by the system
//    posted as facts (the runtime decides what a restore returns to); the
//    runtime's maximized state shown as the work-area geometry it sets, with
//    the system's own state left normal;
//  - no system sizing: no sizing border, and the system's size and maximize
//    commands refused (the window's own edges and button do both, by their
//    own rules), so Wine tells an X window manager the size is fixed; a size
//    the system gives all the same is posted and followed; the minimum size
//    through WM_GETMINMAXINFO;
//  - per-monitor dpi awareness (the manifest): logical 96-dpi geometry
//    (15 twips per pixel), the composite made at the screen's density and
//    shown one to one, the window, its shape and the pointer converted
//    between device and logical pixels; the system's menus and message boxes
//    are drawn crisp by the system itself (common controls 6); a change of
//    the monitor's density while running (WM_DPICHANGED) keeps the logical
//    geometry, takes the place the system suggests and has the frame made
//    again at the new density;
//  - screen metrics at 96 logical dpi, the work area of the window's
//    monitor (SPI_GETWORKAREA before the window exists), the system's
//    double-click time and distance; a change of the screens posted as the
//    fact it is (WM_DISPLAYCHANGE, WM_SETTINGCHANGE for the work area, and
//    whenever the system moves or sizes the window; under Wine, which sends
//    neither message for a change of the X screen, also a look every second);
//  - TrackPopupMenu (taking the button that opened it), MessageBoxW,
//    MessageBeep, PlaySoundW, skin bitmaps read safely, checked and decoded
//    by GDI from memory (bitmap_loader.h), GDI text, the executable's folder
//    and VERSIONINFO;
//  - run-time errors as an MB_ICONERROR box and a line on stderr; the end
//    destroys the window at once and lets a sound just started finish before
//    the message loop returns the exit status, the whole end within two
//    seconds whatever the sound server does (end_bound.h); the audio output
//    is made ready behind the first frame.
//  - the keys of forms/keyboard.h posted as they go down (Alt+F4 stays the
//    system's close), Alt+Space (the system menu's key) as the window-menu
//    request; TrackPopupMenu at a point the runtime gives (a menu from the
//    keyboard opens at the icon);
//  - WM_GETOBJECT answered with an IAccessible of the runtime's accessible
//    tree (accessible_client.h), changes raised with NotifyWinEvent.
// Lacks: more than one window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/device_scale.h"
#include "forms/host.h"
#include "forms/host_events.h"
#include "forms/request_answers.h"
#include "hosts/win32/accessible_client.h"
#include "hosts/win32/bitmap_loader.h"
#include "hosts/win32/sound_player.h"
#include "hosts/win32/text_renderer.h"

struct HWND__;
struct HICON__;
struct HDC__;

namespace win32host {

class Win32Host : public forms::Host {
 public:
  Win32Host();
  ~Win32Host() override;
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Where the window's input and the system's doings are posted.
  void attach(forms::HostEvents& events) { events_ = &events; }
  // Runs the message loop until the program ends; returns its exit status.
  int runMessageLoop();

  // --- forms::Host
  forms::ScreenMetrics screenMetrics() override;
  forms::DoubleClickSettings doubleClickSettings() override;
  forms::AppInfo appInfo() override;
  void setWindowGeometry(const forms::PixelRect& frame) override;
  void setWindowState(forms::WindowState state) override;
  void setWindowCaption(const std::string& caption) override;
  void setWindowMinimumSize(int32_t width, int32_t height) override;
  void setWindowShape(const forms::Region& shape) override;
  void setCursor(forms::MousePointer pointer) override;
  void showWindow() override;
  void present(const forms::Image& composite, const forms::PixelRect& dirty) override;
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

  // The window procedure's work (public for the static trampoline).
  intptr_t handleMessage(HWND__* window, unsigned message, uintptr_t wParam, intptr_t lParam);

 private:
  // Creates the window, hidden, on first use: at the geometry and with the
  // caption the runtime has given by then.
  HWND__* window();
  void blit(HDC__* dc, const forms::PixelRect& area);
  void onPointerButton(int16_t button, bool pressed, unsigned keys);
  void onPointerMove(unsigned keys);
  // Posts the movements that wait, if any, before whatever comes next.
  void postWaitingMoves();
  void onSizeMessage(uintptr_t kind, int32_t width, int32_t height);
  void onMoveMessage();
  void onDpiChanged(unsigned dpi, const forms::PixelRect& suggested);
  // Posts the screens' change when the metrics differ from those the
  // runtime last read; when the screens come back after there were none
  // (Wine parks windows meanwhile), puts the window back where the runtime
  // has it.
  void checkScreens();
  // Has the screens looked at once the message at hand is handled; true
  // when the system's move or size is no news (there is no screen now, or
  // the runtime has not heard yet that there is one again).
  bool lookAtScreensSoon();
  // A key of the window's; false for one the system handles.
  bool onKeyDown(bool systemKey, uintptr_t virtualKey, intptr_t lParam);
  uint64_t messageTimeMs();

  forms::HostEvents* events_ = nullptr;
  HWND__* window_ = nullptr;
  HICON__* cursor_ = nullptr;
  forms::DeviceScale scale_;  // the monitor's density: read at start, then from WM_DPICHANGED
  TextRenderer text_;
  BitmapDecoder bitmaps_;  // reads every file again; keeps GDI's storage
  SoundPlayer sound_;

  // The last composite, kept to repaint from.
  forms::Image frameBuffer_;  // what the window shows

  // The places and sizes the runtime asked and the system has not yet
  // answered (a move or size to any other is the system's), and the last
  // WM_SIZE kind (what a restore leaves: the minimized or the system's
  // maximized state).
  forms::GeometryRequests requests_;
  forms::PixelRect frame_;  // the geometry the runtime last set
  std::string caption_;
  uintptr_t lastSizeKind_ = 0;
  forms::ScreenMetrics seenScreens_;              // what the runtime last read of the screens
  bool screensLookQueued_ = false;                // a look at the screens is posted
  int32_t minimumWidth_ = 0, minimumHeight_ = 0;  // the system offers no less

  // Movements waiting for their interval to be over (see onPointerMove), and
  // those being posted.
  std::vector<forms::HostEvents::PointerMove> waitingMoves_, postingMoves_;
  uint64_t lastMovesPostedMs_ = 0;
  bool movesTimerSet_ = false;
  int16_t buttonsHeld_ = 0;
  int16_t lastPressed_ = 0;  // the button of the press handled last
  uint32_t lastMessageTime_ = 0;
  uint64_t messageTimeHigh_ = 0;
  bool ended_ = false;
  int exitCode_ = 0;
  WindowAccessibility accessible_{scale_};
};

}  // namespace win32host
