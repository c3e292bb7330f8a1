// The host contract: everything the form runtime asks of a platform, in
// types of its own (no platform flag words), so a host may include it in any
// order with its platform's headers.
//
// The runtime owns the window's geometry, state, shape, pixels and event
// order; a host presents what the runtime composed, mirrors its geometry,
// state, shape and cursor to the real window, answers requests (bitmaps,
// text, sounds, modal menus and boxes) and posts the platform's input and
// what the system did to the window through HostEvents (forms/host_events.h).
// A host never calls a handler itself and remembers nothing of the program
// beyond the mirror of what it was asked.
//
// Requests and their answers, for every host: a call that returns something
// (a bitmap, a text's extent, a menu's choice) answers when it returns. The
// others are mirrored to the platform and answered, if at all, by what the
// platform reports of the window later, which the host posts as facts. The
// answers to the host's own geometry requests may come late, several at once
// or out of order, and are never posted: they are matched to the requests
// with forms::GeometryRequests (forms/request_answers.h), the one matching
// every host uses, so that only a place or size the system chose itself is
// posted as the system's. An answer the matching cannot tell apart (a state
// the host asked for, the size the window already has) may be posted: the
// core ignores a fact it already knows.
//
// Calls arrive on the GUI thread only. Strings are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/accessibility.h"
#include "forms/image.h"
#include "forms/region.h"
#include "forms/runtime_error.h"
#include "forms/units.h"
#include "forms/vocabulary.h"
#include "forms/window_edges.h"

namespace forms {

// One entry of a popup menu as the host shows it. A command's `caption` keeps
// its '&' access-key marker; a separator has no caption.
struct MenuEntry {
  std::string caption;
  bool separator = false;
};

enum class MessageIcon { NoIcon, Information, Warning, Error, Question };
enum class MessageButtons { Ok };

// A modal message box: the text, the title bar's text, an icon and its buttons.
struct MessageBoxRequest {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::NoIcon;
  MessageButtons buttons = MessageButtons::Ok;
};

// A wave file to play.
struct SoundRequest {
  std::string path;
  bool asynchronous = false;   // return at once, play in the background
  bool noDefault = false;      // a missing or unplayable file plays nothing, not the system sound
  bool dontInterrupt = false;  // leave a sound that plays alone and drop this one
  friend bool operator==(const SoundRequest&, const SoundRequest&) = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // --- What the runtime reads of the platform.
  virtual ScreenMetrics screenMetrics() = 0;
  virtual DoubleClickSettings doubleClickSettings() = 0;
  virtual AppInfo appInfo() = 0;

  // --- The real window: created hidden by the first call, mirrors the runtime.
  // Geometry is in screen pixels, the client area being the whole window; it
  // never comes while the runtime has the window minimized. A maximized
  // window's geometry is the work area, given as a geometry of its own.
  virtual void setWindowGeometry(const PixelRect& frame) = 0;
  virtual void setWindowState(WindowState state) = 0;
  virtual void setWindowCaption(const std::string& caption) = 0;
  // The least size the system may give the window (its window manager's
  // resizing never offers less); the runtime keeps the minimum itself too.
  virtual void setWindowMinimumSize(int32_t width, int32_t height) = 0;
  // The window's visible area in window pixels: the region's spans, as GDI
  // rasterises them, and (shape.roundRect()) the rounded rectangle the
  // program made it as, for a platform that builds the shape itself. An
  // empty region removes the shape, so the whole rectangle shows.
  virtual void setWindowShape(const Region& shape) = 0;
  virtual void setCursor(MousePointer pointer) = 0;
  virtual void showWindow() = 0;
  // The runtime's composite of the whole window; only `dirty` changed since
  // the last call (the first call's dirty rectangle is the whole image), and
  // pixels composed again as they were are not presented. A flush may
  // present several parts, one call each. Across a change of size
  // the composite keeps the pixels that still fit at the top-left, and what
  // the window gained is presented as changed.
  virtual void present(const Image& composite, const PixelRect& dirty) = 0;

  // --- A drag handed to the system, on a platform where the system, not
  // the program, moves and sizes the window (a Wayland compositor: a client
  // has no place of its own there). The runtime offers the drag of the
  // button held now, once, on its first movement (Runtime::StartSystemMove).
  // A host that takes it has the system move or size the window with the
  // pointer until the button goes up; that release never reaches the
  // window, and each size the system gives on the way is posted as sized.
  // Returns whether the system took the drag. The default takes none, right
  // for a platform on which the program places its window itself: the
  // program's handlers then follow every movement.
  virtual bool startSystemMove() { return false; }
  virtual bool startSystemResize(WindowEdges edges) {
    (void)edges;
    return false;
  }

  // --- Resources.
  // Decodes a BMP file. Throws RuntimeError naming the file when it is
  // missing (53) or not a picture the host can read (481).
  virtual Image loadBitmap(const std::string& path) = 0;
  virtual TextExtent measureText(const std::string& text, const Font& font) = 0;
  // Draws text with a transparent background, its top-left at (x, y) of
  // target, touching only pixels inside clip. The target may be the whole
  // composite or an area of it composed aside (coordinates are then that
  // image's own): the same text at a whole-pixel offset must come out the
  // same pixels.
  virtual void drawText(Image& target, const PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const Font& font, Pixel color) = 0;

  // --- Modal operations: each returns only when closed.
  // Shows a popup menu at the pointer; returns the index of the chosen entry
  // in `entries`, or -1 when it was closed without a choice.
  virtual int popupMenu(const std::vector<MenuEntry>& entries) = 0;
  // The same, with the menu's top-left at a point of the screen (pixels):
  // a menu opened from the keyboard or by an assistive technology opens at
  // the part it belongs to, wherever the pointer is. A platform that can
  // only show a menu at the pointer shows it there.
  virtual int popupMenuAt(const std::vector<MenuEntry>& entries, int32_t screenX, int32_t screenY) {
    (void)screenX, (void)screenY;
    return popupMenu(entries);
  }
  virtual void messageBox(const MessageBoxRequest& box) = 0;

  // --- Accessibility (forms/accessibility.h).
  // The window's accessible tree as it is now, after every change, with
  // what is news in it: the host mirrors it to the platform's accessibility
  // and announces the changes it names. Before the first call there is no
  // tree. A platform without accessibility ignores it.
  virtual void setAccessibleTree(const AccessibleTree& tree, const AccessibleChanges& changes) {
    (void)tree, (void)changes;
  }

  // --- Sound.
  virtual void beep() = 0;
  // Never fails; never waits when asked to play asynchronously.
  virtual void playSound(const SoundRequest& sound) = 0;

  // --- The end.
  // A run-time error: a modal box like the platform's own and the same text
  // on stderr. The runtime then calls endProgram with a non-zero status.
  virtual void reportError(const RuntimeError& error) = 0;
  // Destroys every window at once; no event reaches the runtime afterwards.
  // The process may stay only to let a started sound finish (bounded).
  virtual void endProgram(int exitCode) = 0;
};

}  // namespace forms
