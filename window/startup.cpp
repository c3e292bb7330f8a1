// Start-up, the reset of the caption buttons, and the end of the program.
#include <string>

#include "frame/mdl_declarations.h"
#include "window/button_images.h"
#include "window/frm_main.h"

namespace window {

namespace {

// "Tesk Skin v" + major + "." + minor, each a plain decimal integer (1.0, 2.15, 2.5).
std::string VersionedCaption(const forms::AppObject& App) {
  return "Tesk Skin v" + std::to_string(App.Major) + "." + std::to_string(App.Minor);
}

}  // namespace

// Runs before the window is first shown. It neither places the buttons and
// labels nor paints the bottom bar or the strip: the first display's Resize
// handling does that, on the captions set here.
void FrmMain::Form_Load() {
  Form_MouseMove(0, 0, 0, 0);  // all three buttons start normal, and take their sizes
  mdlDeclarations::PaintTitleBar(frameParts(), true);
  SetCaption(VersionedCaption(runtime().App));
  lblTitle.SetCaption(Caption());
  lblTitleS.SetCaption(lblTitle.Caption());
  pctIco.SetPicture(mdlDeclarations::LoadAppPicture(runtime(), "\\skin\\icon.bmp"));
  mdlDeclarations::ApplyRoundRegion(frameParts());
}

// Raised only over the window's free surface: the buttons go back to normal
// whatever they showed.
void FrmMain::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  ResetCaptionButtons();
}

void FrmMain::ResetCaptionButtons() {
  ShowButtonImage(pctMin, kMinNormal);
  ShowButtonImage(pctMax, kMaxNormal);
  ShowButtonImage(pctClose, kCloseNormal);
}

// Whatever closes the window ends the program at once, without asking:
// there is nothing to save.
void FrmMain::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  (void)Cancel, (void)UnloadMode;
  runtime().End();
}

}  // namespace window
