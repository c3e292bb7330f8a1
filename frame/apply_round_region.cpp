#include "forms/gdi.h"
#include "forms/region.h"
#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

namespace {
constexpr int32_t kCornerEllipse = 10;  // a 5-pixel radius at each corner
}

void ApplyRoundRegion(const FrameParts& parts) {
  forms::Form& window = parts.frmMain;
  const forms::ScreenObject& screen = window.runtime().Screen;
  // Single precision as the window keeps its geometry; the + 1 because the
  // region's right and bottom edges lie outside it.
  const float right = window.Width() / screen.TwipsPerPixelX + 1.0f;
  const float bottom = window.Height() / screen.TwipsPerPixelY + 1.0f;
  const int32_t x2 = forms::RoundHalfEven(right);
  const int32_t y2 = forms::RoundHalfEven(bottom);
  // The window owns the region from here on and drops the one it had.
  forms::SetWindowRgn(
      window.hWnd(), forms::CreateRoundRectRgn(0, 0, x2, y2, kCornerEllipse, kCornerEllipse), true);
}

}  // namespace mdlDeclarations
