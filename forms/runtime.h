// The form runtime: the application and screen objects, the life of forms,
// the platform calls handlers make, and the entry points through which a host
// posts the platform's input. One Runtime runs one program on one host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/element.h"
#include "forms/host.h"
#include "forms/image.h"
#include "forms/runtime_error.h"

namespace forms {

class Form;
class Menu;

// The application object.
struct AppObject {
  std::string Path;  // the executable's folder, no trailing separator
  std::string ProductName;
  int16_t Major = 0, Minor = 0;
  char PathSeparator = '/';
};

// The screen object.
struct ScreenObject {
  float TwipsPerPixelX = 15.0f, TwipsPerPixelY = 15.0f;
  float Width = 0, Height = 0;  // twips
};

inline constexpr int32_t vbOK = 1;

class Runtime {
 public:
  explicit Runtime(Host& host);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Host& host() { return host_; }
  AppObject App;
  ScreenObject Screen;

  // --- Platform calls for handlers.
  // Reads a bitmap file; a missing or unreadable file is a run-time error.
  forms::Picture LoadPicture(const std::string& path);
  int32_t MsgBox(const std::string& prompt, int32_t style, const std::string& title);
  void Beep();
  // The platform's wave player; the result is that of a call that never fails.
  bool sndPlaySound(const std::string& path, uint32_t flags);
  void Load(Form& form);
  void Unload(Form& form);
  // Ends the program at once: no handler runs after it.
  [[noreturn]] void End();

  // --- Start-up: loads the start-up form, shows it (centred when its
  // StartUpPosition says so) and runs its first Resize handling. Returns false
  // when the program ended on the way.
  bool Start(Form& startup);

  // --- What a host posts. Positions are screen pixels, times milliseconds
  // on any steady clock. Nothing posted after the end is looked at.
  // `buttonsHeld` is the sum of the button codes the platform says are held,
  // when the host knows it: a release that never reached the window (it was
  // minimized or another window took the grab) is then made up, a MouseUp to
  // where the press went, before the movement is reported.
  static constexpr int16_t kButtonsUnknown = -1;
  void PostPointerMove(int32_t screenX, int32_t screenY, int16_t shift, uint64_t timeMs,
                       int16_t buttonsHeld = kButtonsUnknown);
  void PostPointerPress(int16_t button, int32_t screenX, int32_t screenY, int16_t shift,
                        uint64_t timeMs);
  void PostPointerRelease(int16_t button, int32_t screenX, int32_t screenY, int16_t shift,
                          uint64_t timeMs);
  // The system asks the main window to close (Alt+F4, the task bar).
  void PostCloseRequest();
  // The system changed the window state (restored from the task bar, say).
  void PostWindowStateChanged(WindowState state);
  // The system moved the window itself (a window manager's move, a change
  // of screens): the window's Left and Top follow, and nothing is raised.
  void PostWindowMoved(int32_t screenX, int32_t screenY);

  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }

  // --- For forms.
  void formCreated(Form& f);
  void formDestroyed(Form& f);
  void popupMenu(Form& owner, Menu& menu);

  // Pushes what changed (geometry, state, caption, shape, cursor, pixels) to the host.
  void flush();

 private:
  // Runs one posted event: flushes to the host afterwards, turns the end of
  // the program and run-time errors into the end, runs what was deferred.
  void guarded(const std::function<void()>& fn);
  // Input posted while a modal call is open waits until the event that
  // opened it is done (pointer input goes to the modal window instead).
  void deferOrRun(std::function<void()> fn);
  void showStartup(Form& form);
  void endNow(int exitCode);
  // Forgets held buttons, capture and the pending click and double-click.
  void releasePointer();
  Form* mainForm();
  void dispatchMove(int32_t sx, int32_t sy, int16_t shift);
  void dispatchRelease(int16_t button, int32_t sx, int32_t sy, int16_t shift, bool seen);
  Element* pointerTarget(int32_t sx, int32_t sy, float& x, float& y);
  void pointInElement(Element& e, int32_t sx, int32_t sy, float& x, float& y);
  void updateCursor(Element& e);

  Host& host_;
  std::vector<Form*> forms_;
  Form* startup_ = nullptr;
  bool ended_ = false;
  int exitCode_ = 0;
  int dispatchDepth_ = 0;
  std::vector<std::function<void()>> deferred_;

  // Pointer state.
  int16_t buttonsHeld_ = 0;
  Element* capture_ = nullptr;
  Element* pressTarget_ = nullptr;  // where the left button went down, for Click
  bool pressWasDouble_ = false;
  Element* lastLeftPressTarget_ = nullptr;
  uint64_t lastLeftPressTime_ = 0;
  int32_t lastLeftPressX_ = 0, lastLeftPressY_ = 0;
  bool lastLeftPressValid_ = false;
  DoubleClickSettings doubleClick_;

  // What the host was last told.
  PixelRect pushedGeometry_;
  bool geometryPushed_ = false;
  WindowState pushedState_ = WindowState::Normal;
  std::string pushedCaption_;
  bool captionPushed_ = false;
  uint64_t pushedShapeVersion_ = 0;
  MousePointer pushedCursor_ = MousePointer::Default;
  bool windowShown_ = false;
};

}  // namespace forms
