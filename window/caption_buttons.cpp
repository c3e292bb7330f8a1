// The minimize, maximize/restore and close buttons. Each event assigns its
// images outright, reading the files again; the buttons keep no record of
// what they show. The three clicks keep different orders on purpose:
// minimize shows its image, requests the sound, then changes the state;
// maximize changes the state before the sound, so the resize handling has
// finished when the sound starts; close starts its sound before the window goes.
#include "frame/mdl_declarations.h"
#include "window/button_images.h"
#include "window/frm_main.h"

namespace window {

namespace {

constexpr std::string_view kMinimizeSound = "\\wav\\min.wav";  // also restore from maximized
constexpr std::string_view kMaximizeSound = "\\wav\\max.wav";
constexpr std::string_view kCloseSound = "\\wav\\close.wav";

void PlayAppWave(forms::Runtime& runtime, std::string_view relative) {
  mdlDeclarations::PlayWave(runtime, mdlDeclarations::AppFile(runtime.App, relative));
}

}  // namespace

void FrmMain::pctMin_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  ShowButtonImage(pctMax, kMaxNormal);
  ShowButtonImage(pctClose, kCloseNormal);
  ShowButtonImage(pctMin, kMinOver);
}

void FrmMain::pctMax_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  ShowButtonImage(pctMin, kMinNormal);
  ShowButtonImage(pctClose, kCloseNormal);
  ShowButtonImage(pctMax, kMaxOver);
}

void FrmMain::pctClose_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  ShowButtonImage(pctMin, kMinNormal);
  ShowButtonImage(pctMax, kMaxNormal);
  ShowButtonImage(pctClose, kCloseOver);
}

void FrmMain::pctMin_Click() {
  ShowButtonImage(pctMin, kMinClicked);
  PlayAppWave(runtime(), kMinimizeSound);
  SetWindowState(forms::WindowState::Minimized);
}

// Also what a double-click on the title bar or the caption does.
void FrmMain::pctMax_Click() {
  ShowButtonImage(pctMax, kMaxClicked);
  switch (WindowState()) {
    case forms::WindowState::Normal:
      SetWindowState(forms::WindowState::Maximized);
      PlayAppWave(runtime(), kMaximizeSound);
      break;
    case forms::WindowState::Maximized:
      SetWindowState(forms::WindowState::Normal);
      PlayAppWave(runtime(), kMinimizeSound);
      break;
    case forms::WindowState::Minimized:
      runtime().Beep();
      break;
  }
}

// Unloading the window raises its QueryUnload, which ends the program:
// nothing after the unload runs.
void FrmMain::pctClose_Click() {
  PlayAppWave(runtime(), kCloseSound);
  ShowButtonImage(pctClose, kCloseClicked);
  runtime().Unload(*this);
}

void FrmMain::pctTitle_DblClick() { pctMax_Click(); }

void FrmMain::lblTitle_DblClick() { pctMax_Click(); }

}  // namespace window
