// About: the product's name, version and the maker's contact lines. The
// product name and version come from the program's version information (the
// application object); the maker's lines are fixed texts of the build.
#include <string>

#include "forms/runtime.h"
#include "iconmenu/icon_menu.h"
#include "tesk_version.h"

namespace iconmenu {

namespace {

// Five lines, each a label, a tab and a value, joined by CR LF with none after the last.
std::string AboutText(const forms::AppObject& App) {
  const std::string lines[] = {
      "Product:\t" + App.ProductName,
      "Version:\t" + std::to_string(App.Major) + "." + std::to_string(App.Minor),
      std::string("Author:\t") + TESK_MAKER,
      std::string("e-Mail:\t") + TESK_MAKER_EMAIL,
      std::string("URL:\t") + TESK_MAKER_URL,
  };
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

void IconMenu::mnuAbout_Click() {
  forms::Runtime& runtime = frmMain_.runtime();
  // Information icon, one OK button; the answer is not used.
  (void)runtime.MsgBox(AboutText(runtime.App), forms::vbInformation,
                       "About " + runtime.App.ProductName);
}

}  // namespace iconmenu
