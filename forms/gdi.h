// The GDI and USER calls the program makes: block copies and window shapes.
#pragma once

#include <cstdint>

#include "forms/picture_box.h"
#include "forms/region.h"

namespace forms {

class Form;

inline constexpr uint32_t SRCCOPY = 0x00CC0020;

// A window handle: names the form whose real window a call acts on.
struct HWND {
  Form* form = nullptr;
};

// Copies a width x height block from (xSrc, ySrc) of source to (x, y) of
// destination. The part outside the destination is clipped; source pixels
// outside the source image read as the source's background colour. Only
// SRCCOPY is supported; it returns false (and copies nothing) otherwise.
bool BitBlt(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
            int32_t xSrc, int32_t ySrc, uint32_t rop);

// Makes the region the window's visible area (window coordinates); the window
// owns it from then on and drops the one it had. An empty region removes the
// shape. Returns false for a handle that names no form.
bool SetWindowRgn(HWND window, Region region, bool redraw);

}  // namespace forms
