// Drives the runtime as a person with a mouse would: positions are window
// pixels (the runtime's own idea of where the window is), turned into the
// screen pixels a host posts through its events. Every call advances the
// host's clock a little, as real input does, unless told otherwise.
#pragma once

#include <cstdint>

#include "forms/form.h"
#include "forms/host_events.h"
#include "forms/vocabulary.h"
#include "hosts/headless/headless_host.h"

namespace headless {

class Pointer {
 public:
  Pointer(forms::HostEvents& events, HeadlessHost& host, forms::Form& window)
      : events_(events), host_(host), window_(window) {}

  // Milliseconds the clock moves on before each event (default 16).
  void setStep(uint64_t ms) { stepMs_ = ms; }
  int16_t shift = 0;  // Shift/Ctrl/Alt held, sent with every event

  void moveTo(int32_t wx, int32_t wy);
  void press(int16_t button = forms::vbLeftButton);
  void release(int16_t button = forms::vbLeftButton);
  // The button comes up over another window (the press minimized this one,
  // say): nothing is posted, but later movements report it as up.
  void releaseElsewhere(int16_t button) { held_ = int16_t(held_ & ~button); }
  // Move there, press and release.
  void click(int32_t wx, int32_t wy, int16_t button = forms::vbLeftButton);
  // Two clicks there within the double-click time.
  void doubleClick(int32_t wx, int32_t wy);
  // Press at window pixel (fromWx, fromWy), move the pointer by
  // (dxScreen, dyScreen) screen pixels in `steps` equal moves, release. The
  // path is the pointer's on the screen, whatever the window does under it.
  void dragScreen(int32_t fromWx, int32_t fromWy, int32_t dxScreen, int32_t dyScreen, int steps = 1,
                  int16_t button = forms::vbLeftButton);

  // Where the pointer is, in screen pixels.
  int32_t screenX() const { return sx_; }
  int32_t screenY() const { return sy_; }
  void moveToScreen(int32_t sx, int32_t sy);

 private:
  void tick() { host_.advance(stepMs_); }

  forms::HostEvents& events_;
  HeadlessHost& host_;
  forms::Form& window_;
  uint64_t stepMs_ = 16;
  int32_t sx_ = 0, sy_ = 0;
  int16_t held_ = 0;  // the buttons down, as the platform reports them with a movement
};

}  // namespace headless
