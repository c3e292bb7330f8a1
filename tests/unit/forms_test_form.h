// A small form with the docked layout of a skinned window, for the runtime's own tests.
#pragma once

#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"

namespace testing_support {

// Design sizes are in twips, 15 to the pixel, although the form measures in pixels: 6975 x 3840
// gives a window of 465 x 256.
struct DockedForm : forms::Form {
  explicit DockedForm(forms::Runtime& rt) : forms::Form(rt, "frmTest") {
    SetScaleMode(forms::ScaleMode::Pixels);
    SetDesignSize(6975, 3840);
    SetStartUpPosition(2);
    auto dockArea = [](forms::PictureBox& p, forms::Align a, float l, float t, float w, float h) {
      p.SetDesignRect(l, t, w, h);
      p.SetAlign(a);
      p.SetAutoRedraw(true);
    };
    // The areas meet without gaps: the strip ends at 6720 + 225 = 6945, where "right" begins, and
    // the sides end at 375 + 3360 = 3735, where "bottom" begins.
    dockArea(strip, forms::Align::Right, 6720, 375, 225, 3360);
    dockArea(right, forms::Align::Right, 6945, 375, 30, 3360);
    dockArea(left, forms::Align::Left, 0, 375, 30, 3360);
    dockArea(bottom, forms::Align::Bottom, 0, 3735, 6975, 105);
    dockArea(title, forms::Align::Top, 0, 0, 6975, 375);
    strip.SetScaleMode(forms::ScaleMode::Pixels);
    title.SetScaleMode(forms::ScaleMode::Pixels);
    button.SetDesignRect(5640, 60, 225, 255);
    button.SetScaleMode(forms::ScaleMode::Pixels);
    caption.SetDesignRect(3000, 30, 1095, 285);
    caption.SetBackStyle(0);
    for (forms::PictureBox* p : {&strip, &right, &left, &bottom, &title})
      p->Resize = [this, p] { log.push_back(p->Name()); };
    Resize = [this] {
      log.push_back("form");
      if (onResize) onResize();
    };
  }

  std::vector<std::string> log;
  // Lets a test add work to the form's Resize without replacing the handler that fills the log.
  std::function<void()> onResize;
  forms::PictureBox strip{*this, "strip"};
  forms::PictureBox right{*this, "right"};
  forms::PictureBox left{*this, "left"};
  forms::PictureBox bottom{*this, "bottom"};
  forms::PictureBox title{*this, "title"};
  // The title must be declared before the button and the caption, which take it as their parent
  // when they are built.
  forms::PictureBox button{title, "button"};
  forms::Label caption{title, "caption"};
};

// The order of the members matters: the runtime needs the host and the form needs the runtime, and
// they are destroyed in reverse.
struct RuntimeFixture {
  headless::HeadlessHost host;
  forms::Runtime runtime{host};
  DockedForm form{runtime};
};

}  // namespace testing_support
