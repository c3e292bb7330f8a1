/*
 * Plays a fixed series of pointer events against the program on the headless host and lets hooks
 * look at the window along the way. ToolProgram wires file readers, host, runtime and program
 * together; RunSession then starts it and sends events through Driver, which turns controls into
 * screen positions and advances the host's clock. Each step's number is given to FileUses before
 * its events, so that loads can be tied to the step, and later steps are skipped once the program
 * has ended.
 */
#include "tools/skin_tool/session.h"

#include "tesk_version.h"

namespace skintool {

namespace {

// Far apart in time: no two clicks make a double-click.
constexpr uint64_t kBetweenEvents = 700;

// Keeps the pointer's last position: press and release act where the latest moveOnto left it, so
// moveOnto has to come first.
class Driver {
 public:
  explicit Driver(ToolProgram& p) : p_(p) {}

  // The centre of an element, in screen pixels.
  void moveOnto(forms::Control& element) {
    float wx = 0, wy = 0;
    p_.frmMain().originOf(element, wx, wy);
    const forms::PixelRect r = element.wholePixelRect();
    const forms::PixelRect window = p_.frmMain().windowPixels();
    // Screen position = window + element within the window + half its size: 100 + 20 + 16 / 2 =
    // 128.
    x_ = window.x + int32_t(wx) + r.width / 2;
    y_ = window.y + int32_t(wy) + r.height / 2;
    // Two clicks in a row have their presses 16 + 700 + 16 = 732 apart: the release, the next
    // move, the next press.
    p_.host.advance(kBetweenEvents);
    p_.runtime.PostPointerMove(x_, y_, 0, 0);
  }
  void press(int16_t button = forms::vbLeftButton) {
    p_.host.advance(16);
    p_.runtime.PostPointerPress(button, x_, y_, 0, p_.host.now());
  }
  void release(int16_t button = forms::vbLeftButton) {
    p_.host.advance(16);
    p_.runtime.PostPointerRelease(button, x_, y_, 0);
  }
  void click(forms::Control& element) {
    moveOnto(element);
    press();
    release();
  }

 private:
  ToolProgram& p_;
  int32_t x_ = 0, y_ = 0;
};

}  // namespace

std::string StepText(int step) {
  switch (step) {
    case kStartUp:
      return "at start-up";
    case kHoverMin:
      return "at the first hover of the minimize button";
    case kHoverMax:
      return "at the first hover of the maximize button";
    case kHoverClose:
      return "at the first hover of the close button";
    case kFirstMenu:
      return "at the first menu";
    case kClickMin:
      return "at the first click of the minimize button";
    case kClickMax:
      return "at the first click of the maximize button";
    case kClickClose:
      return "at the first click of the close button";
    // Covers kStepCount and any other number that is not a step.
    default:
      return "never";
  }
}

forms::AppInfo ProgramAppInfo(const std::string& folder, char pathSeparator) {
  return {folder, pathSeparator, TESK_PRODUCT_NAME, TESK_VERSION_MAJOR, TESK_VERSION_MINOR};
}

namespace {
headless::Config ToolConfig(const std::string& folder, char separator) {
  headless::Config config;
  config.app = ProgramAppInfo(folder, separator);
  return config;
}
}  // namespace

// Members are built in the order they are declared in the struct, and each needs the one before:
// the host takes the readers of `files`, the runtime the host, the program the runtime. Reordering
// the fields would hand over objects not yet constructed.
ToolProgram::ToolProgram(SkinPlatform& platform, const std::string& folder,
                         FileUses::BadFile badFile, bool drawText)
    : files(platform.readers(), badFile),
      host(ToolConfig(folder, platform.pathSeparator()), files.readers()),
      runtime(host),
      program(runtime) {
  // The callbacks hold a reference to the platform, which must outlive this object. Measuring
  // stays real even without drawing, so the layout is the same in both modes.
  host.measure = [&platform](const std::string& text, const forms::Font& font) {
    return platform.measureText(text, font);
  };
  if (drawText)
    host.draw = [&platform](forms::Image& target, const forms::PixelRect& clip, int32_t x,
                            int32_t y, const std::string& text, const forms::Font& font,
                            forms::Pixel color) {
      platform.drawText(target, clip, x, y, text, font, color);
    };
  else
    host.draw = [](forms::Image&, const forms::PixelRect&, int32_t, int32_t, const std::string&,
                   const forms::Font&, forms::Pixel) {};
}

std::string OneLineReport(const forms::RuntimeError& error) {
  std::string text;
  for (const char c : error.report()) {
    if (c != '\n')
      text += c;
    else if (text.empty() || text.back() != ' ')
      text += ' ';
  }
  return text;
}

std::array<forms::PictureBox*, 3> CaptionButtons(window::FrmMain& frmMain) {
  // RunSession adds the index in this array to kHoverMin, so the order must match that of the
  // hover steps in Step.
  return {&frmMain.pctMin, &frmMain.pctMax, &frmMain.pctClose};
}

bool RunSession(ToolProgram& p, const SessionHooks& hooks, int32_t widthPx, int32_t heightPx) {
  window::FrmMain& w = p.frmMain();
  auto alive = [&] { return !p.host.programEnded(); };
  auto enter = [&](int number) { p.files.setStep(number); };
  auto after = [&](int step) {
    if (hooks.afterStep) hooks.afterStep(step);
  };

  enter(kStartUp);
  if (!p.program.start()) return false;
  if (widthPx > 0 && heightPx > 0) {
    // As the program's own edge handlers do: a size setting, its Resize
    // handling nested inside. A bad file ends the program here too.
    try {
      // Sizes are set in twips: at 15 twips per pixel, 200 pixels are 3000.
      w.SetWidth(float(widthPx) * p.runtime.Screen.TwipsPerPixelX);
      w.SetHeight(float(heightPx) * p.runtime.Screen.TwipsPerPixelY);
    } catch (const forms::RuntimeError& error) {
      // These setters are called directly rather than through a posted event, so the error arrives
      // here and has to be reported and the program ended by hand.
      p.host.reportError(error);
      p.host.endProgram(1);
      return false;
    }
  }
  if (hooks.afterStartUp) hooks.afterStartUp();

  Driver pointer(p);
  if (alive()) {
    enter(kFirstMenu);
    // The passive look can be taken only inside this callback, while the menu is up. It is removed
    // after the step, so a later menu could not call the hook again.
    p.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
      if (hooks.whileMenuIsOpen) hooks.whileMenuIsOpen();
      return -1;  // no entry is chosen
    };
    pointer.moveOnto(w.pctIco);
    pointer.press();
    pointer.release();
    p.host.onPopupMenu = nullptr;
    after(kFirstMenu);
  }

  const std::array<forms::PictureBox*, 3> buttons = CaptionButtons(w);
  // Checked before every button, since loading a hover picture can end the program in the middle
  // of the loop.
  for (int i = 0; i < 3 && alive(); ++i) {
    enter(kHoverMin + i);
    pointer.moveOnto(*buttons[size_t(i)]);
    after(kHoverMin + i);
  }

  if (alive()) {
    enter(kClickMin);
    pointer.click(w.pctMin);
    // The system restores it, as from the task bar.
    p.runtime.PostWindowRestored();
    after(kClickMin);
  }

  if (alive()) {
    enter(kClickMax);
    pointer.click(w.pctMax);               // maximizes
    // The first click may already have ended the program, in which case no second one is sent.
    if (alive()) pointer.click(w.pctMax);  // restores
    after(kClickMax);
  }

  if (alive()) {
    enter(kClickClose);
    pointer.click(w.pctClose);
    after(kClickClose);
  }
  // The close button ends the program without an error; anything else is one.
  return p.host.lastErrorReport().empty();
}

}  // namespace skintool
