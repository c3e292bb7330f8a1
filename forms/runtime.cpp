#include "forms/runtime.h"

#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>

#include "forms/form.h"
#include "forms/menu.h"

namespace forms {

namespace {
// The least whole pixels that hold a size in twips.
int32_t CeilToPixels(float twips, float twipsPerPixel) {
  return int32_t(std::ceil(double(twips) / double(twipsPerPixel) - 1e-6));
}

// Thrown by End: unwinds every handler up to the event boundary.
struct ProgramEnd {
  int exitCode;
};

MessageIcon IconOfStyle(int32_t style) {
  switch (style & 0x70) {
    case vbCritical:
      return MessageIcon::Error;
    case vbQuestion:
      return MessageIcon::Question;
    case vbExclamation:
      return MessageIcon::Warning;
    case vbInformation:
      return MessageIcon::Information;
    default:
      return MessageIcon::NoIcon;
  }
}
}  // namespace

Runtime::Runtime(Host& host) : host_(host) {
  const ScreenMetrics metrics = host_.screenMetrics();
  Screen.TwipsPerPixelX = metrics.twipsPerPixelX;
  Screen.TwipsPerPixelY = metrics.twipsPerPixelY;
  deviceScale_ = DeviceScale(metrics.deviceScale);
  takeScreenSize(metrics);
  const AppInfo info = host_.appInfo();
  App.Path = info.path;
  App.ProductName = info.productName;
  App.Major = info.major;
  App.Minor = info.minor;
  App.PathSeparator = info.pathSeparator;
  doubleClick_ = host_.doubleClickSettings();
}

Picture Runtime::LoadPicture(const std::string& path) {
  return std::make_shared<const Image>(host_.loadBitmap(path));
}

int32_t Runtime::MsgBox(const std::string& prompt, int32_t style, const std::string& title) {
  flush();
  // Every style shows its icon with one OK button: the program asks no question.
  host_.messageBox({prompt, title, IconOfStyle(style), MessageButtons::Ok});
  releasePointer();  // the box took the pointer: whatever was held went to it
  return vbOK;
}

void Runtime::Beep() { host_.beep(); }

bool Runtime::sndPlaySound(const std::string& path, uint32_t flags) {
  host_.playSound(
      {path, (flags & SND_ASYNC) != 0, (flags & SND_NODEFAULT) != 0, (flags & SND_NOSTOP) != 0});
  return true;
}

TextExtent Runtime::measureText(const std::string& text, const Font& font) {
  return host_.measureText(text, font);
}

PixelRect Runtime::workArea() { return host_.screenMetrics().workArea; }

void Runtime::drawText(Image& target, const PixelRect& clip, int32_t x, int32_t y,
                       const std::string& text, const Font& font, Pixel color) {
  host_.drawText(target, clip, x, y, text, font, color);
}

void Runtime::Load(Form& form) {
  if (form.loaded()) return;
  form.markLoaded();
  if (form.Load) form.Load();
}

void Runtime::Unload(Form& form) {
  if (!form.loaded()) return;
  int16_t cancel = 0;
  if (form.QueryUnload) form.QueryUnload(cancel, vbFormCode);
  if (cancel != 0) return;
  form.markUnloaded();
  // With the main window gone nothing of the program is left to run.
  if (&form == startup_) throw ProgramEnd{0};
}

void Runtime::End() { throw ProgramEnd{0}; }

bool Runtime::Start(Form& startup) {
  startup_ = &startup;
  guarded([&] {
    Load(startup);
    showStartup(startup);
  });
  return !ended_;
}

void Runtime::takeScreenSize(const ScreenMetrics& metrics) {
  Screen.Width = float(metrics.screen.width) * Screen.TwipsPerPixelX;
  Screen.Height = float(metrics.screen.height) * Screen.TwipsPerPixelY;
}

void Runtime::showStartup(Form& form) {
  if (form.StartUpPosition() == 2) {
    // Centred on the screen, in whole pixels.
    const PixelRect screen = host_.screenMetrics().screen;
    const int32_t x = screen.x + (screen.width - form.clientWidthPx()) / 2;
    const int32_t y = screen.y + (screen.height - form.clientHeightPx()) / 2;
    form.SetLeft(float(x) * Screen.TwipsPerPixelX);
    form.SetTop(float(y) * Screen.TwipsPerPixelY);
  }
  form.displayFirst();
  // A screen smaller than the window would centre its title bar out of reach.
  form.keepTitleBarReachable();
}

void Runtime::PostCloseRequest() {
  deferOrRun([this] {
    Form* form = mainForm();
    if (form == nullptr) return;
    int16_t cancel = 0;
    if (form->QueryUnload) form->QueryUnload(cancel, vbFormControlMenu);
    if (cancel != 0) return;
    throw ProgramEnd{0};
  });
}

void Runtime::PostWindowMinimized() {
  deferOrRun([this] {
    Form* form = mainForm();
    if (form == nullptr) return;
    pushedState_ = WindowState::Minimized;  // the real window is minimized already
    form->SetWindowState(WindowState::Minimized);
  });
}

void Runtime::PostWindowRestored() {
  deferOrRun([this] {
    Form* form = mainForm();
    if (form == nullptr || form->WindowState() != WindowState::Minimized) return;
    // The real window shows again; what it shows is the state it had before
    // the minimize (a maximized window comes back maximized).
    pushedState_ = WindowState::Normal;
    form->SetWindowState(form->StateBeforeMinimize());
  });
}

void Runtime::PostWindowMaximized() {
  deferOrRun([this] {
    Form* form = mainForm();
    if (form == nullptr) return;
    pushedState_ = WindowState::Maximized;
    form->SetWindowState(WindowState::Maximized);
    // The system has put it on the work area already (a size of its own
    // comes as sized): asking the same of a maximized window could make
    // the window manager take it for a move of the user's.
    pushedGeometry_ = form->windowPixels();
  });
}

void Runtime::PostWindowUnmaximized() {
  deferOrRun([this] {
    Form* form = mainForm();
    if (form == nullptr || form->WindowState() != WindowState::Maximized) return;
    // Normal where it is: the system puts a window it restores where it
    // likes (where it was before the system's maximize) and posts the size
    // and place it gives, which the window then follows.
    pushedState_ = WindowState::Normal;
    form->unmaximizeBySystem();
  });
}

void Runtime::PostWindowSized(int32_t width, int32_t height) {
  deferOrRun([this, width, height] {
    Form* form = mainForm();
    if (form == nullptr || form->WindowState() == WindowState::Minimized) return;
    const PixelRect before = form->windowPixels();
    // The host's window has that size now, wherever the handling takes it.
    pushedGeometry_ = {before.x, before.y, width, height};
    if (before.width == width && before.height == height) return;  // no news
    form->sizeBySystem(float(width) * Screen.TwipsPerPixelX, float(height) * Screen.TwipsPerPixelY);
  });
}

void Runtime::PostWindowMoved(int32_t screenX, int32_t screenY) {
  deferOrRun([this, screenX, screenY] {
    Form* form = mainForm();
    if (form == nullptr || form->WindowState() != WindowState::Normal) return;
    const PixelRect now = form->windowPixels();
    if (now.x != screenX) form->SetLeft(float(screenX) * Screen.TwipsPerPixelX);
    if (now.y != screenY) form->SetTop(float(screenY) * Screen.TwipsPerPixelY);
    // The window is already there; the host needs no word of it.
    pushedGeometry_ = form->windowPixels();
  });
}

void Runtime::PostScreensChanged() {
  deferOrRun([this] {
    const ScreenMetrics metrics = host_.screenMetrics();
    takeScreenSize(metrics);
    Form* form = mainForm();
    const DeviceScale scale(metrics.deviceScale);
    if (scale.factor() != deviceScale_.factor()) {
      deviceScale_ = scale;
      if (form != nullptr) form->deviceScaleChanged();
      // The same logical geometry and shape are other device pixels now:
      // the host is given both again.
      geometryPushed_ = false;
      pushedShapeVersion_ = kNoShapePushed;
    }
    // No screen at all (the last one went away for a moment): there is no
    // work area to follow, and the window stays as it is until one comes.
    if (form == nullptr || metrics.workArea.empty()) return;
    form->screensChanged();
  });
}

void Runtime::deferOrRun(std::function<void()> fn) {
  if (ended_) return;
  if (dispatchDepth_ > 0) {
    deferred_.push_back(std::move(fn));
    return;
  }
  guarded(fn);
}

void Runtime::guarded(const std::function<void()>& fn) {
  if (ended_) return;
  ++dispatchDepth_;
  try {
    fn();
    // Still inside the event: what the host posts while it mirrors the
    // changes (the echo of a state it was asked for) waits its turn.
    if (dispatchDepth_ == 1) flush();
  } catch (const ProgramEnd& end) {
    --dispatchDepth_;
    if (dispatchDepth_ > 0) throw;
    endNow(end.exitCode);
    return;
  } catch (const RuntimeError& error) {
    if (dispatchDepth_ > 1) {
      --dispatchDepth_;
      throw;
    }
    // What the handlers did before the failure shows while the error is
    // reported; a window that was never shown stays unshown.
    if (windowShown_) flush();
    --dispatchDepth_;
    host_.reportError(error);
    endNow(1);
    return;
  } catch (const std::exception& failure) {
    // Memory running out, or any other failure below the handlers, is the
    // platform's run-time error too, never an abort.
    --dispatchDepth_;
    if (dispatchDepth_ > 0) throw;
    const bool noMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    const RuntimeError error =
        noMemory
            ? RuntimeError(RuntimeErrorCode::kOutOfMemory, "Out of memory", "")
            : RuntimeError(RuntimeErrorCode::kInternalError, "Internal error", "", failure.what());
    host_.reportError(error);
    endNow(1);
    return;
  }
  --dispatchDepth_;
  if (dispatchDepth_ > 0) return;
  while (!deferred_.empty() && !ended_) {
    auto next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    guarded(next);
  }
}

void Runtime::endNow(int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
  deferred_.clear();
  host_.endProgram(exitCode);
}

Form* Runtime::mainForm() { return startup_ != nullptr && startup_->loaded() ? startup_ : nullptr; }

uint64_t Runtime::formCreated() { return ++formsCreated_; }

void Runtime::formDestroyed(Form& f) {
  // Only the main window takes the pointer.
  if (&f != startup_) return;
  startup_ = nullptr;
  releasePointer();
  lastLeftPressTarget_ = nullptr;
}

void Runtime::popupMenu(Menu& menu) {
  std::vector<Menu*> items;
  std::vector<MenuEntry> entries;
  for (Menu* item : menu.children()) {
    if (!item->Visible()) continue;
    items.push_back(item);
    if (item->isSeparator())
      entries.push_back({"", true});
    else
      entries.push_back({item->Caption(), false});
  }
  flush();
  const int chosen = menuAnchored_ ? host_.popupMenuAt(entries, menuAnchorX_, menuAnchorY_)
                                   : host_.popupMenu(entries);
  releasePointer();  // the menu took the pointer: whatever was held went to it
  if (chosen < 0 || chosen >= int(items.size()) || items[size_t(chosen)]->isSeparator()) return;
  // A copy: the handler may unload the form that owns the menu.
  const EventHandler handler = items[size_t(chosen)]->Click;
  if (handler) handler();
}

void Runtime::releasePointer() {
  buttonsHeld_ = 0;
  capture_ = nullptr;
  pressTarget_ = nullptr;
  lastLeftPressValid_ = false;
}

void Runtime::pushState(WindowState state) {
  host_.setWindowState(state);
  pushedState_ = state;
}

void Runtime::flush() {
  Form* form = startup_;
  if (form == nullptr || !form->shown() || ended_) return;
  if (!captionPushed_ || pushedCaption_ != form->Caption()) {
    host_.setWindowCaption(form->Caption());
    pushedCaption_ = form->Caption();
    captionPushed_ = true;
  }
  const PixelRect minimum{0, 0, CeilToPixels(form->MinimumWidth(), Screen.TwipsPerPixelX),
                          CeilToPixels(form->MinimumHeight(), Screen.TwipsPerPixelY)};
  if (minimum != pushedMinimum_) {
    host_.setWindowMinimumSize(minimum.width, minimum.height);
    pushedMinimum_ = minimum;
  }
  const WindowState state = form->WindowState();
  // The state first: the geometry is that of the new state (a window the
  // system keeps maximized or minimized would not take it).
  if (windowShown_ && state != pushedState_) pushState(state);
  // A minimized window is given no geometry (the platform would show it
  // again, or move its icon); what was asked meanwhile follows the restore.
  if (state != WindowState::Minimized) {
    const PixelRect geometry = form->windowPixels();
    if (!geometryPushed_ || geometry != pushedGeometry_) {
      host_.setWindowGeometry(geometry);
      pushedGeometry_ = geometry;
      geometryPushed_ = true;
    }
  }
  if (form->shapeVersion() != pushedShapeVersion_) {
    host_.setWindowShape(form->shape());
    pushedShapeVersion_ = form->shapeVersion();
  }
  const std::vector<PixelRect> dirty = form->takeDirty();
  if (!dirty.empty()) {
    const Image& composite = form->composite();
    for (const PixelRect& area : dirty) host_.present(composite, area);
  }
  if (!windowShown_) {
    host_.showWindow();
    windowShown_ = true;
  }
  if (state != pushedState_) pushState(state);
  if (cursor_ != pushedCursor_) {
    host_.setCursor(cursor_);
    pushedCursor_ = cursor_;
  }
  pushAccessibleTree(*form);
}

}  // namespace forms
