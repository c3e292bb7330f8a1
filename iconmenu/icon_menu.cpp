#include "iconmenu/icon_menu.h"

#include "frame/mdl_declarations.h"

namespace iconmenu {

IconMenu::IconMenu(window::FrmMain& frmMain) : frmMain_(frmMain) {
  frmMain_.pctIco.MouseDown = [this](int16_t Button, int16_t Shift, float X, float Y) {
    pctIco_MouseDown(Button, Shift, X, Y);
  };
}

FrmMenu& IconMenu::LoadedMenuForm() {
  if (!frmMenu) {
    frmMenu = std::make_unique<FrmMenu>(frmMain_.runtime());
    frmMenu->mnuAbout.Click = [this] { mnuAbout_Click(); };
    frmMenu->mnuExit.Click = [this] { mnuExit_Click(); };
    frmMain_.runtime().Load(*frmMenu);  // loaded, never shown
  }
  return *frmMenu;
}

// No argument is read: every button opens the menu, on the press.
void IconMenu::pctIco_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  const mdlDeclarations::FrameParts parts = frmMain_.frameParts();

  mdlDeclarations::PaintTitleBar(parts, false);
  mdlDeclarations::PaintBottomBar(parts, false);
  frmMain_.pctRight.SetBackColor(kMenuOpenEdgeColor);
  frmMain_.pctLeft.SetBackColor(kMenuOpenEdgeColor);

  // Modal: a chosen entry's Click has run to its end when this returns.
  // After Exit it never returns (the program has ended).
  frmMain_.PopupMenu(LoadedMenuForm().menu);

  mdlDeclarations::PaintTitleBar(parts, true);
  mdlDeclarations::PaintBottomBar(parts, true);
  frmMain_.pctRight.SetBackColor(window::kEdgeColor);
  frmMain_.pctLeft.SetBackColor(window::kEdgeColor);
}

}  // namespace iconmenu
