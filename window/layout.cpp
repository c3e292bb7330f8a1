// The window's design: every property the handlers rely on, as the form was
// drawn. Places and sizes are twips as stored (pixels at 15 twips per pixel
// in the comments).
#include "forms/color.h"
#include "window/frm_main.h"

namespace window {

namespace {

// The caption's font: Tahoma, 12 points, regular, with Cyrillic.
forms::Font CaptionFont() {
  forms::Font font;
  font.name = "Tahoma";
  font.sizePoints = 12.0f;
  font.weight = 400;
  font.italic = font.underline = font.strikethrough = false;
  font.charset = forms::kCyrillicCharset;
  return font;
}

constexpr forms::Color kWindowBack = 0x00E0E0E0;  // light grey, the free middle of the window
constexpr forms::Color kShadowText = 0x00808080;  // grey caption shadow

// Both caption labels: transparent, sized to their text. The design caption
// is replaced by the Load handler before the window is first seen.
void DesignCaptionLabel(forms::Label& label, float leftTw, float topTw, forms::Color foreColor) {
  label.SetFont(CaptionFont());
  label.SetBackStyle(0);
  label.SetForeColor(foreColor);
  label.SetCaption("Ombrix Tesk");
  label.SetDesignRect(leftTw, topTw, 1095, 285);  // 73 x 19
  label.SetAutoSize(true);
}

}  // namespace

void FrmMain::LayOut() {
  // The design's frameless window with no system menu whose surface persists
  // is what every form of the runtime is: the host's window has no system
  // frame (its client area is the whole window) and the runtime keeps the
  // composed image, so there is nothing to set for it.
  SetScaleMode(forms::ScaleMode::Pixels);
  SetBackColor(kWindowBack);
  SetStartUpPosition(2);  // centred on the screen
  SetMinimumSize(kMinimumWidth, kMinimumHeight);
  SetTitleBar(pctTitle);  // what keeps the window in reach when the screens change
  // The design's hidden stripe picture under the title bar is left out: the
  // title bar covers it completely, so it is never seen.

  pctScrool.SetAlign(forms::Align::Right);
  pctScrool.SetScaleMode(forms::ScaleMode::Pixels);
  pctScrool.SetBorderStyle(0);
  pctScrool.SetAutoRedraw(true);
  pctScrool.SetAutoSize(true);                    // it never gets a picture, so it keeps its width
  pctScrool.SetDesignRect(6720, 375, 225, 3360);  // 448, 25; 15 x 224

  for (forms::PictureBox* edge : {&pctRight, &pctLeft}) {
    edge->SetScaleMode(forms::ScaleMode::Twips);
    edge->SetBorderStyle(0);
    edge->SetBackColor(kEdgeColor);
    edge->SetMousePointer(forms::MousePointer::SizeWE);
  }
  pctRight.SetAlign(forms::Align::Right);
  pctRight.SetDesignRect(6945, 375, 30, 3360);  // 463, 25; 2 x 224
  pctLeft.SetAlign(forms::Align::Left);
  pctLeft.SetDesignRect(0, 375, 30, 3360);  // 0, 25; 2 x 224

  pctBottom.SetAlign(forms::Align::Bottom);
  pctBottom.SetScaleMode(forms::ScaleMode::Twips);
  pctBottom.SetBorderStyle(0);
  pctBottom.SetAutoRedraw(true);
  pctBottom.SetMousePointer(forms::MousePointer::SizeNS);
  pctBottom.SetDesignRect(0, 3735, 6975, 105);  // 0, 249; 465 x 7

  pctCont.SetScaleMode(forms::ScaleMode::Twips);
  pctCont.SetBorderStyle(1);  // fixed single
  pctCont.SetAutoRedraw(true);
  pctCont.SetAutoSize(true);
  pctCont.SetDesignRect(120, 480, 1335, 1215);  // 8, 32; 89 x 81
  pctCont.SetVisible(false);

  pctTitle.SetAlign(forms::Align::Top);
  pctTitle.SetScaleMode(forms::ScaleMode::Pixels);
  pctTitle.SetBorderStyle(0);
  pctTitle.SetAutoRedraw(true);
  pctTitle.SetDesignRect(0, 0, 6975, 375);  // 0, 0; 465 x 25

  pctIco.SetScaleMode(forms::ScaleMode::Twips);
  pctIco.SetBorderStyle(0);
  pctIco.SetAutoSize(true);
  pctIco.SetDesignRect(120, 45, 255, 255);  // 8, 3; 17 x 17; never moved

  // The caption buttons keep their design Top (4 px) for the whole run;
  // their Left is set by the title bar's resize handling.
  struct ButtonDesign {
    forms::PictureBox& button;
    float leftTw;
  };
  for (const ButtonDesign& design :
       {ButtonDesign{pctClose, 5640}, ButtonDesign{pctMax, 5370}, ButtonDesign{pctMin, 5100}}) {
    design.button.SetScaleMode(forms::ScaleMode::Pixels);
    design.button.SetBorderStyle(0);
    design.button.SetAutoSize(true);
    design.button.SetDesignRect(design.leftTw, 60, 225, 255);  // Top 4; 15 x 17
  }

  DesignCaptionLabel(lblTitle, 3000, 30, forms::kButtonText);  // 200, 2
  DesignCaptionLabel(lblTitleS, 3030, 60, kShadowText);        // 202, 4

  // Last: the size docks the areas, which need their own sizes first.
  SetDesignSize(6975, 3840);  // 465 x 256
}

}  // namespace window
