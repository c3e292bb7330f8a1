/*
 * Builds the main window and connects its elements' events to the handler methods. The constructor
 * lays the elements out, wires them and then describes the accessible parts; from then on an event
 * reaches its method through a small lambda holding the window's address. The window must
 * therefore stay where it was built for as long as events can arrive.
 */
#include "window/frm_main.h"

namespace window {

FrmMain::FrmMain(forms::Runtime& runtime) : forms::Form(runtime, "frmMain") {
  // Before the wiring, so the sizes set here run none of the window's own Resize handlers.
  LayOut();
  WireEvents();
  DescribeAccessibleParts();
}

mdlDeclarations::FrameParts FrmMain::frameParts() {
  // The order is what tells the painters which area is which.
  return {*this, pctTitle, pctBottom, pctScrool, pctCont};
}

// Adapts a method to the handler type; the method pointer is copied into the lambda, so passing a
// temporary is fine.
forms::MouseHandler FrmMain::mouse(MouseEvent handler) {
  return [this, handler](int16_t button, int16_t shift, float x, float y) {
    (this->*handler)(button, shift, x, y);
  };
}

// Every handled event; nothing else of any element is handled (lblTitleS and
// pctCont handle none, pctIco's press belongs to the icon menu).
void FrmMain::WireEvents() {
  Load = [this] { Form_Load(); };
  MouseMove = mouse(&FrmMain::Form_MouseMove);
  // Cancel goes through by reference, so what the handler stores in it reaches the caller.
  QueryUnload = [this](int16_t& Cancel, int16_t UnloadMode) {
    Form_QueryUnload(Cancel, UnloadMode);
  };
  Resize = [this] { Form_Resize(); };

  pctTitle.Resize = [this] { pctTitle_Resize(); };
  pctBottom.Resize = [this] { pctBottom_Resize(); };
  pctScrool.Resize = [this] { pctScrool_Resize(); };

  pctTitle.MouseDown = mouse(&FrmMain::pctTitle_MouseDown);
  pctTitle.MouseMove = mouse(&FrmMain::pctTitle_MouseMove);
  pctTitle.MouseUp = mouse(&FrmMain::pctTitle_MouseUp);
  pctTitle.DblClick = [this] { pctTitle_DblClick(); };
  lblTitle.MouseDown = mouse(&FrmMain::lblTitle_MouseDown);
  lblTitle.MouseMove = mouse(&FrmMain::lblTitle_MouseMove);
  lblTitle.MouseUp = mouse(&FrmMain::lblTitle_MouseUp);
  lblTitle.DblClick = [this] { lblTitle_DblClick(); };

  pctMin.MouseMove = mouse(&FrmMain::pctMin_MouseMove);
  pctMax.MouseMove = mouse(&FrmMain::pctMax_MouseMove);
  pctClose.MouseMove = mouse(&FrmMain::pctClose_MouseMove);
  pctMin.Click = [this] { pctMin_Click(); };
  pctMax.Click = [this] { pctMax_Click(); };
  pctClose.Click = [this] { pctClose_Click(); };

  pctLeft.MouseDown = mouse(&FrmMain::pctLeft_MouseDown);
  pctLeft.MouseMove = mouse(&FrmMain::pctLeft_MouseMove);
  pctLeft.MouseUp = mouse(&FrmMain::pctLeft_MouseUp);
  pctRight.MouseDown = mouse(&FrmMain::pctRight_MouseDown);
  pctRight.MouseMove = mouse(&FrmMain::pctRight_MouseMove);
  pctRight.MouseUp = mouse(&FrmMain::pctRight_MouseUp);
  pctBottom.MouseDown = mouse(&FrmMain::pctBottom_MouseDown);
  pctBottom.MouseMove = mouse(&FrmMain::pctBottom_MouseMove);
  pctBottom.MouseUp = mouse(&FrmMain::pctBottom_MouseUp);
}

}  // namespace window
