#include "iconmenu/frm_menu.h"

#include "forms/color.h"

namespace iconmenu {

FrmMenu::FrmMenu(forms::Runtime& runtime) : forms::Form(runtime, "frmMenu") {
  // The form only holds the menu and is never shown, so its design's frame
  // (fixed single, no minimize or maximize box) has nothing to act on.
  SetBackColor(forms::kButtonFace);
  menu.add(mnuAbout);
  menu.add(sep);
  menu.add(mnuExit);
}

}  // namespace iconmenu
