// Moving the window by its title bar or caption; the middle button on them
// minimizes it. The caption label forwards its press and movements to the
// title bar's handlers with its own coordinates: the anchor and the later
// movements are then both label coordinates, so their difference is the
// pointer's movement either way. Where the system places the window (a
// Wayland compositor) the drag is handed to it instead.
#include "window/frm_main.h"

namespace window {

void FrmMain::pctTitle_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Shift;
  if (Button == forms::vbLeftButton) {
    bDrag = true;
    sngAnchorX = X;
    sngAnchorY = Y;
  } else if (Button > forms::vbRightButton && Button <= forms::vbMiddleButton) {
    // A press reports one button, so this is the middle one. The drag state stays as it was.
    SetWindowState(forms::WindowState::Minimized);
  }
}

void FrmMain::pctTitle_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift;
  if (WindowState() == forms::WindowState::Maximized || !bDrag) {
    ResetCaptionButtons();
    return;
  }
  // Where the system places the window the move is the system's from here
  // on; the press then ends with a MouseUp, which ends bDrag.
  if (runtime().StartSystemMove()) return;
  // The offset from the anchor is in title-bar pixels, the window's place in
  // twips: converted, the window follows the pointer exactly (unconverted it
  // would crawl at a fifteenth of the pointer's speed). Left before Top, as
  // two placements, also when the offset is zero.
  const forms::ScreenObject& screen = runtime().Screen;
  SetLeft(Left() + (X - sngAnchorX) * screen.TwipsPerPixelX);
  SetTop(Top() + (Y - sngAnchorY) * screen.TwipsPerPixelY);
}

void FrmMain::pctTitle_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  bDrag = false;
}

void FrmMain::lblTitle_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  pctTitle_MouseDown(Button, Shift, X, Y);
}

void FrmMain::lblTitle_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  pctTitle_MouseMove(Button, Shift, X, Y);
}

void FrmMain::lblTitle_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  bDrag = false;
}

}  // namespace window
