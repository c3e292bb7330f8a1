/*
 * Plays a fixed series of pointer actions against the program on the tool's host and lets the
 * caller look in between. RunSession starts the program, sets a size if one is given, and then
 * uses Driver to open the icon menu, hover over the caption buttons and click them, with close
 * last because it ends the program. Before each group of actions it names the step to the host,
 * and between groups it checks that the program has not ended.
 */
#include "tools/skin_tool/session.h"

#include "tesk_version.h"

namespace skintool {

namespace {

// Far apart in time: no two clicks make a double-click.
constexpr uint64_t kBetweenEvents = 700;

// Keeps the last pointer position, so press and release act where moveOnto last went; a moveOnto
// has to come first.
class Driver {
 public:
  explicit Driver(ToolProgram& p) : p_(p) {}

  // The centre of an element, in screen pixels.
  void moveOnto(forms::Control& element) {
    float wx = 0, wy = 0;
    p_.frmMain().originOf(element, wx, wy);
    const forms::PixelRect r = element.wholePixelRect();
    // Read anew on each move, because maximizing or restoring may have changed the window's place
    // since the last one.
    const forms::PixelRect window = p_.frmMain().windowPixels();
    x_ = window.x + int32_t(wx) + r.width / 2;
    y_ = window.y + int32_t(wy) + r.height / 2;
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
    // Covers any value that is not a step of the session, such as kStepCount.
    default:
      return "never";
  }
}

forms::AppInfo ProgramAppInfo(const std::string& folder, char pathSeparator) {
  return {folder, pathSeparator, TESK_PRODUCT_NAME, TESK_VERSION_MAJOR, TESK_VERSION_MINOR};
}

// The members are built in the order the struct declares them, host, runtime, program, and each
// takes the one before it; that order must stay.
ToolProgram::ToolProgram(SkinPlatform& platform, const std::string& folder, ToolHost::Mode mode)
    : host(platform, ProgramAppInfo(folder, platform.pathSeparator()), mode),
      runtime(host),
      program(runtime) {}

std::array<forms::PictureBox*, 3> CaptionButtons(window::FrmMain& frmMain) {
  return {&frmMain.pctMin, &frmMain.pctMax, &frmMain.pctClose};
}

bool RunSession(ToolProgram& p, const SessionHooks& hooks, int32_t widthPx, int32_t heightPx) {
  window::FrmMain& w = p.frmMain();
  auto alive = [&] { return !p.host.ended(); };
  auto after = [&](int step) {
    if (hooks.afterStep) hooks.afterStep(step);
  };

  // Set before the events, since the host records each bitmap load and sound under the step
  // current at that moment.
  p.host.setStep(kStartUp);
  if (!p.program.start()) return false;
  if (widthPx > 0 && heightPx > 0) {
    // As the program's own edge handlers do: a size setting, its Resize
    // handling nested inside. A bad file ends the program here too.
    try {
      // The form is sized in twips, so the pixels are converted with the screen's own ratio for
      // each axis.
      w.SetWidth(float(widthPx) * p.runtime.Screen.TwipsPerPixelX);
      w.SetHeight(float(heightPx) * p.runtime.Screen.TwipsPerPixelY);
    } catch (const forms::RuntimeError& error) {
      p.host.reportError(error);
      p.host.endProgram(1);
      return false;
    }
  }
  if (hooks.afterStartUp) hooks.afterStartUp();

  Driver pointer(p);
  if (alive()) {
    p.host.setStep(kFirstMenu);
    // The host calls this from inside popupMenu, while the program waits for a choice, and then
    // answers -1. It is cleared afterwards, so a later menu would not overwrite what the caller
    // took.
    p.host.onPopupMenu = hooks.whileMenuIsOpen;
    pointer.moveOnto(w.pctIco);
    pointer.press();
    pointer.release();
    p.host.onPopupMenu = nullptr;
    after(kFirstMenu);
  }

  const std::array<forms::PictureBox*, 3> buttons = CaptionButtons(w);
  for (int i = 0; i < 3 && alive(); ++i) {
    p.host.setStep(kHoverMin + i);
    pointer.moveOnto(*buttons[size_t(i)]);
    after(kHoverMin + i);
  }

  if (alive()) {
    p.host.setStep(kClickMin);
    pointer.click(w.pctMin);
    // The system restores it, as from the task bar.
    p.runtime.PostWindowRestored();
    after(kClickMin);
  }

  if (alive()) {
    p.host.setStep(kClickMax);
    pointer.click(w.pctMax);               // maximizes
    // Moving onto the button again finds its place in the maximized window. The hook below then
    // sees the window restored.
    if (alive()) pointer.click(w.pctMax);  // restores
    after(kClickMax);
  }

  if (alive()) {
    p.host.setStep(kClickClose);
    pointer.click(w.pctClose);
    after(kClickClose);
  }
  // The close button ends the program without an error; anything else is one.
  return !p.host.lastError().has_value();
}

}  // namespace skintool
