// The main window frmMain: the program's start-up object. A borderless
// window whose whole frame is picture areas filled from the skin, with its
// own caption buttons, title-bar drag and edge resizing.
//
// The elements are public members in the order the form stores them (the
// earlier lies on top), so declaration order matters: the docked areas
// first, then the title bar and its children. The handlers are named by
// element and event and wired to the elements by the constructor; they are
// public so that a test can run one with arguments no pointer can produce
// (offsets of a few twips, a minimized window).
#pragma once

#include <cstdint>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"
#include "frame/frame_parts.h"

namespace window {

// The side edges' colour at all times but while the icon menu is open.
inline constexpr forms::Color kEdgeColor = 0x00C0C0C0;

// The least size of the window, twips: its Resize handling keeps it, and the
// system is told so that it never offers less.
inline constexpr float kMinimumWidth = 4300;
inline constexpr float kMinimumHeight = 3000;

class FrmMain : public forms::Form {
 public:
  explicit FrmMain(forms::Runtime& runtime);

  // --- Elements, in storage order.
  forms::PictureBox pctScrool{*this, "pctScrool"};  // right-hand strip, inside pctRight
  forms::PictureBox pctRight{*this, "pctRight"};    // right resize edge, outermost
  forms::PictureBox pctLeft{*this, "pctLeft"};      // left resize edge
  forms::PictureBox pctBottom{*this, "pctBottom"};  // bottom bar and bottom resize edge
  forms::PictureBox pctCont{*this, "pctCont"};      // hidden tile buffer of the painters
  forms::PictureBox pctTitle{*this, "pctTitle"};    // title bar
  forms::PictureBox pctIco{pctTitle, "pctIco"};     // window icon, opens the icon menu
  forms::PictureBox pctClose{pctTitle, "pctClose"};
  forms::PictureBox pctMax{pctTitle, "pctMax"};
  forms::PictureBox pctMin{pctTitle, "pctMin"};
  forms::Label lblTitle{pctTitle, "lblTitle"};    // the caption
  forms::Label lblTitleS{pctTitle, "lblTitleS"};  // its grey shadow, behind it

  // --- Drag state, shared by the title-bar drag and the edge resizing.
  // A plain bool: the handlers only ever store True or False in it, so the
  // 16-bit -1/0 storage would add nothing.
  bool bDrag = false;
  float sngAnchorX = 0;  // where the left button went down on the title bar or
  float sngAnchorY = 0;  // the caption, in the coordinates of the one pressed

  // What the shared painters and the shape act on.
  mdlDeclarations::FrameParts frameParts();

  // --- Start-up and end.
  void Form_Load();
  void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

  // --- Resize handling.
  void Form_Resize();
  void pctTitle_Resize();
  void pctBottom_Resize();
  void pctScrool_Resize();

  // --- Title-bar drag.
  void pctTitle_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void pctTitle_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctTitle_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void lblTitle_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void lblTitle_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void lblTitle_MouseUp(int16_t Button, int16_t Shift, float X, float Y);

  // --- Caption buttons.
  void pctMin_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctMax_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctClose_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctMin_Click();
  void pctMax_Click();
  void pctClose_Click();
  void pctTitle_DblClick();
  void lblTitle_DblClick();

  // --- Edge resizing.
  void pctLeft_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void pctLeft_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctLeft_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void pctRight_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void pctRight_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctRight_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void pctBottom_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void pctBottom_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void pctBottom_MouseUp(int16_t Button, int16_t Shift, float X, float Y);

 private:
  using MouseEvent = void (FrmMain::*)(int16_t, int16_t, float, float);
  forms::MouseHandler mouse(MouseEvent handler);

  void LayOut();
  void WireEvents();
  // The parts assistive technologies and the keyboard reach, in Tab order.
  void DescribeAccessibleParts();
  // Normal images on pctMin, pctMax and pctClose, in that order, each loaded afresh.
  void ResetCaptionButtons();
  void StartEdgeResize();
};

}  // namespace window
