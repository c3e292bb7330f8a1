// The host: everything the form runtime needs from a platform.
//
// The runtime owns the window's geometry, state, shape, pixels and event order;
// a host presents what the runtime composed, mirrors its geometry, shape and
// cursor to the real window, answers requests (bitmaps, text, sounds, modal
// menus and boxes) and posts the platform's input into the runtime (see
// Runtime's Post* calls). A host never calls a handler itself.
//
// Calls arrive on the GUI thread only. Strings are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/image.h"
#include "forms/region.h"
#include "forms/runtime_error.h"
#include "forms/units.h"

namespace forms {

enum class WindowState : int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

// The pointer shapes the program uses (the values of MousePointer).
enum class MousePointer : int16_t { Default = 0, Arrow = 1, SizeNS = 7, SizeWE = 9 };

struct Font {
  std::string name = "Tahoma";
  float sizePoints = 12.0f;
  int16_t weight = 400;
  bool italic = false, underline = false, strikethrough = false;
  int16_t charset = 204;  // Cyrillic
  friend bool operator==(const Font&, const Font&) = default;
};

struct TextExtent {
  int32_t width = 0, height = 0;
};

struct ScreenMetrics {
  float twipsPerPixelX = 15.0f, twipsPerPixelY = 15.0f;
  PixelRect screen{0, 0, 1024, 768};  // the whole screen, pixels
  PixelRect workArea{0, 0, 1024,
                     768};  // the screen less the task bars: where a maximized window goes
};

struct DoubleClickSettings {
  uint32_t timeMs = 500;   // the second press must come within this time of the first
  int32_t distancePx = 4;  // and within this box (width and height) around it
};

struct AppInfo {
  std::string path;          // the executable's folder, no trailing separator
  char pathSeparator = '/';  // what joins folder names on this platform
  std::string productName;
  int16_t major = 0, minor = 0;
};

// One entry of a popup menu as the host shows it. `caption` keeps its '&'
// access-key marker; a caption of "-" is a separator.
struct MenuEntry {
  std::string caption;
  bool separator = false;
};

// Message box styles the program uses (the values of the style argument).
inline constexpr int32_t kMsgBoxInformation = 64;  // information icon, one OK button

// Sound flags (the values of the flag word of the platform's wave player).
inline constexpr uint32_t SND_ASYNC = 0x0001;      // return at once, play in the background
inline constexpr uint32_t SND_NODEFAULT = 0x0002;  // a missing or unplayable file plays nothing
inline constexpr uint32_t SND_NOSTOP = 0x0010;     // leave a playing sound alone, drop this one

class Host {
 public:
  virtual ~Host() = default;

  // --- What the runtime reads of the platform.
  virtual ScreenMetrics screenMetrics() = 0;
  virtual DoubleClickSettings doubleClickSettings() = 0;
  virtual AppInfo appInfo() = 0;

  // --- The real window: created hidden by the first call, mirrors the runtime.
  // Geometry is in screen pixels, the client area being the whole window.
  virtual void setWindowGeometry(const PixelRect& frame) = 0;
  virtual void setWindowState(WindowState state) = 0;
  virtual void setWindowCaption(const std::string& caption) = 0;
  // The window's visible area in window pixels; an empty region removes the
  // shape, so the whole rectangle shows.
  virtual void setWindowShape(const Region& shape) = 0;
  virtual void setCursor(MousePointer pointer) = 0;
  virtual void showWindow() = 0;
  // The runtime's composite of the whole window; only `dirty` changed since
  // the last call (the first call's dirty rectangle is the whole image). A
  // flush may present several parts, one call each. Across a change of size
  // the composite keeps the pixels that still fit at the top-left, and what
  // the window gained is presented as changed.
  virtual void present(const Image& composite, const PixelRect& dirty) = 0;

  // --- Resources.
  // Decodes a BMP file. Throws RuntimeError naming the file when it is
  // missing (53) or not a picture the host can read (481).
  virtual Image loadBitmap(const std::string& path) = 0;
  virtual TextExtent measureText(const std::string& text, const Font& font) = 0;
  // Draws text with a transparent background, its top-left at (x, y) of
  // target, touching only pixels inside clip.
  virtual void drawText(Image& target, const PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const Font& font, Pixel color) = 0;

  // --- Modal operations: each returns only when closed.
  // Shows a popup menu at the pointer; returns the index of the chosen entry
  // in `entries`, or -1 when it was closed without a choice.
  virtual int popupMenu(const std::vector<MenuEntry>& entries) = 0;
  virtual void messageBox(const std::string& text, const std::string& title, int32_t style) = 0;

  // --- Sound.
  virtual void beep() = 0;
  // Starts a wave file with the SND_* flags; never fails, never waits.
  virtual void playSound(const std::string& path, uint32_t flags) = 0;

  // --- The end.
  // A run-time error: a modal box like the platform's own and the same text
  // on stderr. The runtime then calls endProgram with a non-zero status.
  virtual void reportError(const RuntimeError& error) = 0;
  // Destroys every window at once; no event reaches the runtime afterwards.
  // The process may stay only to let a started sound finish (bounded).
  virtual void endProgram(int exitCode) = 0;
};

}  // namespace forms
