/*
 * Passes block copies and window shapes on to the object each handle points to; a null handle
 * yields false.
 */
#include "forms/gdi.h"

#include "forms/form.h"

namespace forms {

bool BitBlt(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
            int32_t xSrc, int32_t ySrc, uint32_t rop) {
  if (rop != SRCCOPY || destination.box == nullptr || source.box == nullptr) return false;
  // An empty block succeeds, but only once the checks above have passed.
  if (width <= 0 || height <= 0) return true;
  destination.box->blitFrom(*source.box, xSrc, ySrc, width, height, x, y);
  return true;
}

bool SetWindowRgn(HWND window, Region region, bool redraw) {
  if (window.form == nullptr) return false;
  // Raises the form's shapeVersion_ even when the region is unchanged.
  window.form->setShape(std::move(region), redraw);
  return true;
}

}  // namespace forms
