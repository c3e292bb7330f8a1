#include "forms/runtime.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#include "forms/form.h"
#include "forms/menu.h"
#include "forms/picture_box.h"

namespace forms {

namespace {
// Thrown by End: unwinds every handler up to the event boundary.
struct ProgramEnd {
  int exitCode;
};
}  // namespace

Runtime::Runtime(Host& host) : host_(host) {
  const ScreenMetrics metrics = host_.screenMetrics();
  Screen.TwipsPerPixelX = metrics.twipsPerPixelX;
  Screen.TwipsPerPixelY = metrics.twipsPerPixelY;
  Screen.Width = float(metrics.screen.width) * metrics.twipsPerPixelX;
  Screen.Height = float(metrics.screen.height) * metrics.twipsPerPixelY;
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
  host_.messageBox(prompt, title, style);
  releasePointer();  // the box took the pointer: whatever was held went to it
  return vbOK;
}

void Runtime::Beep() { host_.beep(); }

bool Runtime::sndPlaySound(const std::string& path, uint32_t flags) {
  host_.playSound(path, flags);
  return true;
}

void Runtime::Load(Form& form) {
  if (form.loaded_) return;
  form.loaded_ = true;
  if (form.Load) form.Load();
}

void Runtime::Unload(Form& form) {
  if (!form.loaded_) return;
  int16_t cancel = 0;
  if (form.QueryUnload) form.QueryUnload(cancel, vbFormCode);
  if (cancel != 0) return;
  form.loaded_ = false;
  form.shown_ = false;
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

void Runtime::showStartup(Form& form) {
  if (form.startUpPosition_ == 2) {
    // Centred on the screen, in whole pixels.
    const PixelRect screen = host_.screenMetrics().screen;
    const int32_t x = screen.x + (screen.width - form.clientWidthPx()) / 2;
    const int32_t y = screen.y + (screen.height - form.clientHeightPx()) / 2;
    form.left_ = float(x) * Screen.TwipsPerPixelX;
    form.top_ = float(y) * Screen.TwipsPerPixelY;
  }
  form.shown_ = true;
  // The first display reports every docked area's size.
  for (Control* c : form.children_)
    if (auto* box = dynamic_cast<PictureBox*>(c)) box->forgetReportedSize();
  form.raiseResizes();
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

void Runtime::PostWindowStateChanged(WindowState state) {
  deferOrRun([this, state] {
    Form* form = mainForm();
    if (form == nullptr) return;
    // The window is already in that state; the host needs no word of it.
    pushedState_ = state;
    form->SetWindowState(state);
  });
}

void Runtime::PostWindowMoved(int32_t screenX, int32_t screenY) {
  deferOrRun([this, screenX, screenY] {
    Form* form = mainForm();
    if (form == nullptr || form->state_ != WindowState::Normal) return;
    const PixelRect now = form->windowPixels();
    if (now.x != screenX) form->left_ = float(screenX) * Screen.TwipsPerPixelX;
    if (now.y != screenY) form->top_ = float(screenY) * Screen.TwipsPerPixelY;
    // The window is already there; the host needs no word of it.
    pushedGeometry_ = form->windowPixels();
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
  } catch (const ProgramEnd& end) {
    --dispatchDepth_;
    if (dispatchDepth_ > 0) throw;
    endNow(end.exitCode);
    return;
  } catch (const RuntimeError& error) {
    --dispatchDepth_;
    if (dispatchDepth_ > 0) throw;
    // What the handlers did before the failure shows while the error is
    // reported; a window that was never shown stays unshown.
    if (windowShown_) flush();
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
  flush();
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

Form* Runtime::mainForm() { return startup_ != nullptr && startup_->loaded_ ? startup_ : nullptr; }

void Runtime::formCreated(Form& f) { forms_.push_back(&f); }

void Runtime::formDestroyed(Form& f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &f), forms_.end());
  if (&f == startup_) {
    startup_ = nullptr;
    capture_ = pressTarget_ = lastLeftPressTarget_ = nullptr;
  }
}

void Runtime::popupMenu(Form& owner, Menu& menu) {
  (void)owner;
  std::vector<Menu*> items;
  std::vector<MenuEntry> entries;
  for (Menu* item : menu.children()) {
    if (!item->Visible()) continue;
    items.push_back(item);
    entries.push_back({item->Caption(), item->isSeparator()});
  }
  flush();
  const int chosen = host_.popupMenu(entries);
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

void Runtime::flush() {
  Form* form = startup_;
  if (form == nullptr || !form->shown_ || ended_) return;
  if (!captionPushed_ || pushedCaption_ != form->caption_) {
    host_.setWindowCaption(form->caption_);
    pushedCaption_ = form->caption_;
    captionPushed_ = true;
  }
  const PixelRect geometry = form->windowPixels();
  if (!geometryPushed_ || geometry != pushedGeometry_) {
    host_.setWindowGeometry(geometry);
    pushedGeometry_ = geometry;
    geometryPushed_ = true;
  }
  if (form->shapeVersion_ != pushedShapeVersion_) {
    host_.setWindowShape(form->hasShape_ ? form->shape_ : Region());
    pushedShapeVersion_ = form->shapeVersion_;
  }
  for (const PixelRect& dirty : form->takeDirty()) host_.present(form->composite_, dirty);
  if (!windowShown_) {
    host_.showWindow();
    windowShown_ = true;
  }
  if (form->state_ != pushedState_) {
    host_.setWindowState(form->state_);
    pushedState_ = form->state_;
  }
}

}  // namespace forms
