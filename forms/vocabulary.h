// The words the core and its hosts share: window states, pointer shapes and
// buttons, fonts, screen metrics and what the platform says of the program.
// Nothing here carries a Windows flag word, so a host may include it in any
// order with its platform's headers.
#pragma once

#include <cstdint>
#include <string>

#include "forms/units.h"

namespace forms {

enum class WindowState : int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

// The pointer shapes the program uses (the values of MousePointer).
enum class MousePointer : int16_t { Default = 0, Arrow = 1, SizeNS = 7, SizeWE = 9 };

// Button codes. A press or release reports one; a movement the sum of those held.
inline constexpr int16_t vbLeftButton = 1;
inline constexpr int16_t vbRightButton = 2;
inline constexpr int16_t vbMiddleButton = 4;
// Shift codes.
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Character sets a font may ask for (the values of its Charset).
inline constexpr int16_t kDefaultCharset = 1;
inline constexpr int16_t kCyrillicCharset = 204;

// A label's font. The defaults are those of a label nobody gave a font.
struct Font {
  std::string name = "MS Sans Serif";
  float sizePoints = 8.25f;
  int16_t weight = 400;
  bool italic = false, underline = false, strikethrough = false;
  int16_t charset = kDefaultCharset;
  friend bool operator==(const Font&, const Font&) = default;
};

struct TextExtent {
  int32_t width = 0, height = 0;
};

struct ScreenMetrics {
  float twipsPerPixelX = 15.0f, twipsPerPixelY = 15.0f;
  PixelRect screen{0, 0, 1024, 768};  // the whole screen, pixels
  // The screen less the task bars: where a maximized window goes.
  PixelRect workArea{0, 0, 1024, 768};
  // Device pixels per logical pixel where the window is presented: the
  // composite is made at this density (see forms/device_scale.h); geometry,
  // the shape and pointer positions stay logical.
  double deviceScale = 1.0;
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

}  // namespace forms
