// The icon menu: a press of any button on the window icon shows the passive
// look with light-blue side edges, opens the popup menu of frmMenu, and
// brings the active look back when it has closed. About shows the product
// message; Exit unloads both forms, which ends the program.
#pragma once

#include <cstdint>
#include <memory>

#include "iconmenu/frm_menu.h"
#include "window/frm_main.h"

namespace iconmenu {

// The side edges' colour while the popup (and an About opened from it) is up.
inline constexpr forms::Color kMenuOpenEdgeColor = 0x00FF8080;  // light blue

class IconMenu {
 public:
  // Attaches the icon's MouseDown handler to the main window.
  explicit IconMenu(window::FrmMain& frmMain);
  IconMenu(const IconMenu&) = delete;
  IconMenu& operator=(const IconMenu&) = delete;

  // Absent until the first icon press, which creates and loads it hidden;
  // later presses reuse it; Exit releases it.
  std::unique_ptr<FrmMenu> frmMenu;

  // Returns only when the menu, and an About opened from it, have closed.
  void pctIco_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void mnuAbout_Click();
  void mnuExit_Click();

 private:
  FrmMenu& LoadedMenuForm();

  window::FrmMain& frmMain_;
};

}  // namespace iconmenu
