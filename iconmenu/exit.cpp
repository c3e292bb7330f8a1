// Exit: both forms are unloaded; the main window's QueryUnload ends the
// program, so the icon press never returns to bring the active look back.
#include "iconmenu/icon_menu.h"

namespace iconmenu {

void IconMenu::mnuExit_Click() {
  forms::Runtime& runtime = frmMain_.runtime();
  runtime.Unload(*frmMenu);
  // A later use would create a new one. The runtime runs a copy of this
  // handler, so releasing the form that owns the menu is safe here.
  frmMenu.reset();
  runtime.Unload(frmMain_);
}

}  // namespace iconmenu
