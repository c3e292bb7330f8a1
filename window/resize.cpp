// Resize handling: the minimum size, the frame pieces and the shape after
// every change of size or window state, and the title bar's layout.
//
// Each handler reads every value afresh at the statement that uses it: the
// window step re-enters itself through its own Width and Height settings,
// and the outer run goes on with what the nested run left.
#include "frame/mdl_declarations.h"
#include "window/frm_main.h"

namespace window {

namespace {

// From the title bar's right end: a margin of 4, pctClose, a gap of 4,
// pctMax, a gap of 2, pctMin (title-bar pixels).
constexpr float kCloseOffset = 4;
constexpr float kMaxOffset = 8;
constexpr float kMinOffset = 10;

constexpr float kShadowOffset = 2;  // lblTitleS lies this far right of and below lblTitle

}  // namespace

void FrmMain::Form_Resize() {
  mdlDeclarations::PaintTitleBar(frameParts(), true);
  mdlDeclarations::PaintScrollStrip(frameParts());
  // A minimized window reports a size of its own; it is never enlarged.
  if (WindowState() != forms::WindowState::Minimized) {
    // Strict tests: exactly the minimum is left alone.
    if (Width() < kMinimumWidth) SetWidth(kMinimumWidth);
    if (Height() < kMinimumHeight) SetHeight(kMinimumHeight);
  }
  mdlDeclarations::ApplyRoundRegion(frameParts());
}

// The buttons are placed by the widths of the images they show now; the
// caption is centred on its current text, on single-precision places (it
// may sit on a half pixel).
void FrmMain::pctTitle_Resize() {
  pctClose.SetLeft(pctTitle.ScaleWidth() - pctClose.ScaleWidth() - kCloseOffset);
  pctMax.SetLeft(pctTitle.ScaleWidth() - pctClose.ScaleWidth() - pctMax.ScaleWidth() - kMaxOffset);
  pctMin.SetLeft(pctTitle.ScaleWidth() - pctClose.ScaleWidth() - pctMax.ScaleWidth() -
                 pctMin.ScaleWidth() - kMinOffset);
  mdlDeclarations::PaintTitleBar(frameParts(), true);
  lblTitle.SetLeft((pctTitle.ScaleWidth() - lblTitle.Width()) / 2);
  lblTitleS.SetLeft(lblTitle.Left() + kShadowOffset);
  lblTitle.SetTop((pctTitle.ScaleHeight() - lblTitle.Height()) / 2);
  lblTitleS.SetTop(lblTitle.Top() + kShadowOffset);
}

void FrmMain::pctBottom_Resize() { mdlDeclarations::PaintBottomBar(frameParts(), true); }

void FrmMain::pctScrool_Resize() { mdlDeclarations::PaintScrollStrip(frameParts()); }

}  // namespace window
