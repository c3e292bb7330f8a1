// frmMenu: a form that is never shown and exists only to own the icon menu.
// Its window settings (a fixed single border, no minimize or maximize box, a
// grey background) therefore never appear.
#pragma once

#include "forms/form.h"
#include "forms/menu.h"
#include "forms/runtime.h"

namespace iconmenu {

class FrmMenu : public forms::Form {
 public:
  explicit FrmMenu(forms::Runtime& runtime);

  // The top-level item is not shown itself: its children form the popup.
  // The captions are Russian ("About the program", "Exit"); the letter after
  // '&' is the access key.
  forms::Menu menu{"menu", "", false};
  forms::Menu mnuAbout{"mnuAbout", "&О программе"};
  forms::Menu sep{"sep", "-"};
  forms::Menu mnuExit{"mnuExit", "В&ыход"};
};

}  // namespace iconmenu
