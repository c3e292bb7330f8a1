// Resizing by the left, right and bottom edges. The edges measure in twips,
// so an event's X or Y is the pointer's offset from the edge's own left (or
// top) side in the window's units: each step brings that side to the
// pointer. The minimum size is applied by the window's Resize handler,
// nested inside every Width or Height setting; the right and bottom steps
// read the size again afterwards and also move the window when it is at or
// near its limit. Every sum is a single-precision value. Where the system
// sizes the window (a Wayland compositor) the drag is handed to it on its
// first movement, and each size it gives runs the same Resize handling.
#include "window/frm_main.h"

namespace window {

namespace {

constexpr float kRightMoveThreshold = 4800;   // twips; not the 4300 minimum width
constexpr float kBottomMoveThreshold = 3000;  // twips; equal to the minimum height

}  // namespace

// Any button starts a resize. The platform holds a maximized window where
// it is, so a press on its edges starts nothing.
void FrmMain::StartEdgeResize() {
  if (WindowState() == forms::WindowState::Maximized) return;
  bDrag = true;
}

void FrmMain::pctLeft_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  StartEdgeResize();
}

void FrmMain::pctRight_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  StartEdgeResize();
}

void FrmMain::pctBottom_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  StartEdgeResize();
}

void FrmMain::pctLeft_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  bDrag = false;
}

void FrmMain::pctRight_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  bDrag = false;
}

void FrmMain::pctBottom_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  bDrag = false;
}

// The left side follows the pointer, the right side stays (until the minimum
// width pushes it along).
void FrmMain::pctLeft_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)Y;
  if (!bDrag) return;
  if (runtime().StartSystemResize(forms::WindowEdges::Left)) return;
  SetLeft(Left() + X);
  SetWidth(Width() - X);
}

void FrmMain::pctRight_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)Y;
  if (!bDrag) return;
  if (runtime().StartSystemResize(forms::WindowEdges::Right)) return;
  SetWidth(Width() + X);
  const float widthAfter = Width() + X;  // read after the nested resize handling
  if (widthAfter < kRightMoveThreshold) SetLeft(Left() + X);
}

void FrmMain::pctBottom_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X;
  if (!bDrag) return;
  if (runtime().StartSystemResize(forms::WindowEdges::Bottom)) return;
  SetHeight(Height() + Y);
  const float heightAfter = Height() + Y;  // read after the nested resize handling
  if (heightAfter < kBottomMoveThreshold) SetTop(Top() + Y);
}

}  // namespace window
