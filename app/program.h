// The program: the main window with its icon menu, as every host's main()
// and the tests build it. The main window is the start-up object.
#pragma once

#include "forms/runtime.h"
#include "iconmenu/icon_menu.h"
#include "window/frm_main.h"

struct TeskSkinProgram {
  explicit TeskSkinProgram(forms::Runtime& runtime) : frmMain(runtime), iconMenu(frmMain) {}

  // Loads and shows the main window; false when the program ended on the way
  // (a run-time error at start-up).
  bool start() { return frmMain.runtime().Start(frmMain); }

  window::FrmMain frmMain;
  iconmenu::IconMenu iconMenu;
};
