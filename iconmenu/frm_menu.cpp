#include "iconmenu/frm_menu.h"

#include "forms/color.h"

namespace iconmenu {

FrmMenu::FrmMenu(forms::Runtime& runtime) : forms::Form(runtime, "frmMenu") {
  // The runtime keeps no minimize or maximize box to switch off: the form is never shown.
  SetBorderStyle(1);  // fixed single
  SetBackColor(forms::kButtonFace);
  menu.add(mnuAbout);
  menu.add(sep);
  menu.add(mnuExit);
}

}  // namespace iconmenu
