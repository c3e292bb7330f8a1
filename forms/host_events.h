// What a host posts into the core: the platform's input and what the system
// did to the window. This is all a host holds of the core.
//
// Positions are screen pixels, times milliseconds on any steady clock.
// Every call is a fact about the real window or the user's input; the core
// decides what it means (a restore from the task bar returns to the state
// before the minimize, say). A fact the core already knows changes nothing,
// so a host may post the echo of its own requests. Nothing posted after the
// end is looked at.
#pragma once

#include <cstddef>
#include <cstdint>

#include "forms/keyboard.h"

namespace forms {

class HostEvents {
 public:
  // `buttonsHeld` of a movement when the platform does not say.
  static constexpr int16_t kButtonsUnknown = -1;

  // One movement of the pointer, as PostPointerMove takes it.
  struct PointerMove {
    int32_t screenX = 0, screenY = 0;
    int16_t shift = 0;
    int16_t buttonsHeld = kButtonsUnknown;
  };

  // `buttonsHeld` is the sum of the button codes the platform says are held,
  // when the host knows it: a release that never reached the window (it was
  // minimized or another window took the grab) is then made up, a MouseUp to
  // where the press went, before the movement is reported.
  virtual void PostPointerMove(int32_t screenX, int32_t screenY, int16_t shift,
                               int16_t buttonsHeld = kButtonsUnknown) = 0;
  // Movements that were waiting at once, in the order they were made: each
  // is handled whole, exactly as PostPointerMove handles it, and the window
  // is mirrored to the host once, after the last. A host whose platform
  // queues movements faster than a geometry request is answered (Wine's
  // window moves) posts what is waiting together rather than having the
  // window asked to move at every one.
  virtual void PostPointerMoves(const PointerMove* moves, size_t count) {
    for (size_t i = 0; i < count; ++i)
      PostPointerMove(moves[i].screenX, moves[i].screenY, moves[i].shift, moves[i].buttonsHeld);
  }
  virtual void PostPointerPress(int16_t button, int32_t screenX, int32_t screenY, int16_t shift,
                                uint64_t timeMs) = 0;
  virtual void PostPointerRelease(int16_t button, int32_t screenX, int32_t screenY,
                                  int16_t shift) = 0;
  // The system asks the main window to close (Alt+F4, the task bar).
  virtual void PostCloseRequest() = 0;
  // The system minimized the window (the task bar, the window manager).
  virtual void PostWindowMinimized() = 0;
  // The system showed the minimized window again (the task bar).
  virtual void PostWindowRestored() = 0;
  // The system maximized the window (a window manager's menu or state).
  virtual void PostWindowMaximized() = 0;
  // The system took a maximized window back to its normal state; where it
  // puts it comes as moved and sized.
  virtual void PostWindowUnmaximized() = 0;
  // The system moved the window itself (a window manager's move, a change of
  // screens): the window's Left and Top follow, and nothing is raised.
  virtual void PostWindowMoved(int32_t screenX, int32_t screenY) = 0;
  // The system gave the window this size itself (a window manager's resize,
  // a tiling): the window's Resize handling runs at that size as for the
  // program's own setting, and what it sets then goes back to the host.
  virtual void PostWindowSized(int32_t width, int32_t height) = 0;
  // A key of forms/keyboard.h went down while the window had the keyboard;
  // `repeat` when the platform repeats a key held down. `shift` as for the
  // pointer. Alt+F4 is no key here: it comes as a close request.
  virtual void PostKeyDown(Key key, int16_t shift, bool repeat) = 0;
  // The system asks for the window's menu from the keyboard (Alt+Space on
  // Windows, where a window without a system frame has no system menu).
  virtual void PostWindowMenuRequest() = 0;
  // An assistive technology asks for the default action of a part of the
  // accessible tree (an index of AccessibleTree::parts), or for the keyboard
  // focus on it. A host posts these from its event loop, never from inside
  // the platform's call that asked: the action may open a modal menu.
  virtual void PostAccessibleAction(size_t part) = 0;
  virtual void PostAccessibleFocus(size_t part) = 0;
  // The screens changed: a screen's size, its work area (a task bar came or
  // went), its density, or the screens themselves. The core reads
  // screenMetrics() again and decides what follows (a maximized window takes
  // the new work area, a normal one keeps its title bar in reach). Posting
  // it when nothing changed is harmless.
  virtual void PostScreensChanged() = 0;

 protected:
  ~HostEvents() = default;
};

}  // namespace forms
