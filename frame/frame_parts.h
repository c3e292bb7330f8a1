// The parts of the main window the shared procedures act on, handed to them
// explicitly so that a caller (or a test) decides which window they paint.
#pragma once

#include "forms/form.h"
#include "forms/picture_box.h"

namespace mdlDeclarations {

struct FrameParts {
  forms::Form& frmMain;          // the window that takes the rounded shape
  forms::PictureBox& pctTitle;   // title bar, measured in pixels
  forms::PictureBox& pctBottom;  // bottom bar; its Width is read in frmMain's measure (pixels)
  forms::PictureBox& pctScrool;  // right-hand strip, measured in pixels
  forms::PictureBox& pctCont;    // hidden tile buffer that holds the bitmap being copied
};

}  // namespace mdlDeclarations
