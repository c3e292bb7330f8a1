// The form runtime: the application and screen objects, the life of forms,
// the platform calls handlers make, and the entry points through which a host
// posts the platform's input. One Runtime runs one program on one host.
//
// This is the layer the handlers see, so the platform's own names for the
// values they pass (SND_*, vbInformation) live here; no host includes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/accessibility.h"
#include "forms/device_scale.h"
#include "forms/element.h"
#include "forms/host.h"
#include "forms/host_events.h"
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

// MsgBox: the style's buttons and icon, and its answer.
inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbCritical = 16;
inline constexpr int32_t vbQuestion = 32;
inline constexpr int32_t vbExclamation = 48;
inline constexpr int32_t vbInformation = 64;
inline constexpr int32_t vbOK = 1;

// sndPlaySound's flag word.
inline constexpr uint32_t SND_ASYNC = 0x0001;      // return at once, play in the background
inline constexpr uint32_t SND_NODEFAULT = 0x0002;  // a missing or unplayable file plays nothing
inline constexpr uint32_t SND_NOSTOP = 0x0010;     // leave a playing sound alone, drop this one

class Runtime final : public HostEvents {
 public:
  explicit Runtime(Host& host);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The density the host presents at: read at start and again when the
  // screens change.
  const DeviceScale& deviceScale() const { return deviceScale_; }
  AppObject App;
  ScreenObject Screen;

  // --- Platform calls for handlers.
  // Reads a bitmap file; a missing or unreadable file is a run-time error.
  forms::Picture LoadPicture(const std::string& path);
  // Shows a modal box with the style's icon and an OK button; returns vbOK.
  int32_t MsgBox(const std::string& prompt, int32_t style, const std::string& title);
  void Beep();
  // The platform's wave player with its SND_* flags; the result is that of a
  // call that never fails.
  bool sndPlaySound(const std::string& path, uint32_t flags);
  void Load(Form& form);
  void Unload(Form& form);
  // Ends the program at once: no handler runs after it.
  [[noreturn]] void End();
  // For the handler of a movement while a button is held: hands this drag to
  // the system, where the system moves and sizes the window itself (see
  // Host::startSystemMove). Only the first movement out of the press's
  // double-click box offers it (a movement within it is still part of a
  // click), once per press. When the system takes it the press ends as the
  // handler returns, as if released (MouseUp, never Click; no double-click
  // follows a drag), since the release goes to the system. Returns whether
  // the system took it; when not, the handler moves or sizes the window by
  // its own rule, as it does on a platform where the program places it.
  bool StartSystemMove();
  bool StartSystemResize(WindowEdges edges);

  // --- Start-up: loads the start-up form, shows it (centred when its
  // StartUpPosition says so) and runs its first Resize handling. Returns false
  // when the program ended on the way.
  bool Start(Form& startup);

  // --- What a host posts (see HostEvents).
  void PostPointerMove(int32_t screenX, int32_t screenY, int16_t shift,
                       int16_t buttonsHeld = kButtonsUnknown) override;
  void PostPointerMoves(const PointerMove* moves, size_t count) override;
  void PostPointerPress(int16_t button, int32_t screenX, int32_t screenY, int16_t shift,
                        uint64_t timeMs) override;
  void PostPointerRelease(int16_t button, int32_t screenX, int32_t screenY, int16_t shift) override;
  void PostCloseRequest() override;
  void PostWindowMinimized() override;
  void PostWindowRestored() override;
  void PostWindowMaximized() override;
  void PostWindowUnmaximized() override;
  void PostWindowMoved(int32_t screenX, int32_t screenY) override;
  void PostWindowSized(int32_t width, int32_t height) override;
  // The keys (forms/accessible_input.cpp): Tab and Shift+Tab move the focus
  // over the main window's accessible parts; Space or Enter runs the focused
  // part's default action; Shift+F10 and the Menu key (and the system's
  // window-menu request) run the default action of its menu button, whose
  // menu then opens at it. Keys and actions that come while a modal menu or
  // box is up are not the window's (that window has the keyboard): dropped.
  void PostKeyDown(Key key, int16_t shift, bool repeat) override;
  void PostWindowMenuRequest() override;
  void PostAccessibleAction(size_t part) override;
  void PostAccessibleFocus(size_t part) override;
  void PostScreensChanged() override;

  bool ended() const { return ended_; }
  int exitCode() const { return exitCode_; }

  // --- For forms and elements.
  // Reads of the platform that must answer at once (a label's AutoSize
  // measures its text, a maximized window takes the work area).
  TextExtent measureText(const std::string& text, const Font& font);
  PixelRect workArea();
  void drawText(Image& target, const PixelRect& clip, int32_t x, int32_t y, const std::string& text,
                const Font& font, Pixel color);
  // A new form's handle: never given to another form of this runtime.
  uint64_t formCreated();
  void formDestroyed(Form& f);
  void popupMenu(Menu& menu);
  // The pointer shape of the element under the pointer (or holding it).
  void pointerOver(MousePointer pointer) { cursor_ = pointer; }

  // Pushes what changed (caption, state, geometry, shape, pixels, cursor) to
  // the host. Runs at the end of every posted event and before a modal call.
  void flush();

 private:
  // Runs one posted event: flushes to the host afterwards, turns the end of
  // the program and run-time errors into the end, runs what was deferred.
  void guarded(const std::function<void()>& fn);
  // Input posted while an event runs (a modal call is open, or the host
  // answers a request with news of its own) waits until that event is done;
  // pointer input then goes to the modal window instead.
  void deferOrRun(std::function<void()> fn);
  void showStartup(Form& form);
  // What the screen object holds of the host's metrics (the layout's twips
  // per pixel stay as read at start).
  void takeScreenSize(const ScreenMetrics& metrics);
  void endNow(int exitCode);
  // Forgets held buttons, capture and the pending click and double-click.
  void releasePointer();
  Form* mainForm();
  void pushState(WindowState state);
  // A movement as posted: a release the platform reports through it first.
  void pointerMoved(const PointerMove& move);
  void dispatchMove(int32_t sx, int32_t sy, int16_t shift);
  // The pointer shape of what is under the pointer (or holds it) now.
  void pointerOverAfterHandler(int32_t sx, int32_t sy);
  // Whether a handler running now may offer its drag to the system.
  bool mayOfferDrag() const;
  // Ends the press the system took: made-up releases of what is held.
  void endDragTakenBySystem(int32_t sx, int32_t sy, int16_t shift);
  void dispatchRelease(int16_t button, int32_t sx, int32_t sy, int16_t shift, bool seen);
  Element* pointerTarget(int32_t sx, int32_t sy, float& x, float& y);
  void pointInElement(Element& e, int32_t sx, int32_t sy, float& x, float& y);
  // What a click of the left button on the control does, with no movement:
  // its MouseDown, MouseUp and Click handlers, at its centre.
  void clickElement(Control& control);
  // A part's default action; a menu it opens opens at the part.
  void runAccessiblePart(Form& form, size_t part);
  void openWindowMenu(Form& form);
  void pushAccessibleTree(Form& form);

  Host& host_;
  DeviceScale deviceScale_;
  Form* startup_ = nullptr;
  uint64_t formsCreated_ = 0;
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
  // The drag of the press held now: where it went down, where the movement
  // being handled is, and whether the system was offered or took the drag.
  int32_t dragPressX_ = 0, dragPressY_ = 0;
  int32_t movingX_ = 0, movingY_ = 0;
  bool handlingMove_ = false;
  bool dragOffered_ = false;
  bool dragTakenBySystem_ = false;
  MousePointer cursor_ = MousePointer::Default;

  // What the host's window is: what it was last told, or what it said it is.
  PixelRect pushedGeometry_;
  bool geometryPushed_ = false;
  WindowState pushedState_ = WindowState::Normal;
  std::string pushedCaption_;
  bool captionPushed_ = false;
  PixelRect pushedMinimum_;  // its width and height
  uint64_t pushedShapeVersion_ = 0;
  static constexpr uint64_t kNoShapePushed = ~uint64_t(0);  // the host is to get the shape again
  MousePointer pushedCursor_ = MousePointer::Default;
  bool windowShown_ = false;
  AccessibleTree tree_;        // built anew at every flush, in the same storage
  AccessibleTree pushedTree_;  // what the host mirrors
  AccessibleChanges changes_;  // what was news in it, in the same storage
  bool treePushed_ = false;

  // Where a menu opens that a key or an assistive technology asked for (the
  // top-left of the screen point), while its part's action runs.
  bool menuAnchored_ = false;
  int32_t menuAnchorX_ = 0, menuAnchorY_ = 0;
};

}  // namespace forms
