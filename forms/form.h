// A form: a top-level window whose client area is the whole window (there is
// no system frame), holding docked and placed controls.
//
// Geometry is kept in twips, exactly as set. Setting Width, Height or
// WindowState so that the size in whole pixels changes re-docks the docked
// areas and raises, synchronously and before the setting returns, the form's
// Resize and then the Resize of each docked area whose size changed. A
// nested setting from a handler runs the same way inside the outer one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/accessible_parts.h"
#include "forms/dirty_rects.h"
#include "forms/element.h"
#include "forms/gdi.h"
#include "forms/image.h"
#include "forms/region.h"

namespace forms {

class Menu;
class PictureBox;

// Where composition writes: an image whose pixel (0, 0) shows device pixel
// (x, y) of the window. The composite itself, or an area composed aside.
struct Canvas {
  Image& image;
  int32_t x = 0, y = 0;
  PixelRect local(const PixelRect& device) const {
    return {device.x - x, device.y - y, device.width, device.height};
  }
  void fill(const PixelRect& device, Pixel p) const { image.fill(local(device), p); }
};

// UnloadMode of QueryUnload.
inline constexpr int16_t vbFormControlMenu = 0;  // the system closes the window
inline constexpr int16_t vbFormCode = 1;         // the program unloads it

class Form : public Element {
 public:
  Form(Runtime& runtime, std::string name);
  ~Form() override;

  Form& form() override { return *this; }
  Runtime& runtime() { return runtime_; }

  // Events.
  EventHandler Load;
  EventHandler Resize;
  std::function<void(int16_t& Cancel, int16_t UnloadMode)> QueryUnload;

  // Design properties.
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);
  int16_t StartUpPosition() const { return startUpPosition_; }  // 2: centred on the screen
  void SetStartUpPosition(int16_t v) { startUpPosition_ = v; }
  // The design size in twips (before the form is shown).
  void SetDesignSize(float widthTw, float heightTw);

  // Geometry, twips. The platform keeps a maximized or minimized window
  // where it is: settings made then are ignored.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetLeft(float v);
  void SetTop(float v);
  void SetWidth(float v);
  void SetHeight(float v);
  float ScaleWidth();
  float ScaleHeight();

  forms::WindowState WindowState() const { return state_; }
  void SetWindowState(forms::WindowState s);
  // The least size the system may give the window, twips (0: any). Only the
  // system is told: the window's own handling keeps its minimum itself.
  void SetMinimumSize(float widthTw, float heightTw);
  float MinimumWidth() const { return minimumWidth_; }
  float MinimumHeight() const { return minimumHeight_; }
  // What a restore of the minimized window returns to: the state it had
  // when it was minimized.
  forms::WindowState StateBeforeMinimize() const { return stateBeforeMinimize_; }
  // The part of the window the user holds it by (a control of the form
  // itself, its title bar): at start-up, on a restore and when the screens
  // change, the window is placed so that this part lies on the work area.
  // Without one, the whole window is held.
  void SetTitleBar(const Control& bar) { titleBar_ = &bar; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);

  HWND hWnd() { return HWND{this}; }

  // Shows the menu's visible children as a popup menu at the pointer; returns
  // when it has closed, after the chosen entry's Click has run.
  void PopupMenu(Menu& menu);

  // The parts a user acts on, for assistive technologies and the keyboard,
  // and which of them has the keyboard focus.
  AccessibleParts& accessibleParts() { return accessible_; }
  const AccessibleParts& accessibleParts() const { return accessible_; }

  // --- For the runtime.
  // This form's handle: no other form of the runtime ever has it.
  uint64_t handle() const { return handle_; }
  bool loaded() const { return loaded_; }
  bool shown() const { return shown_; }
  void markLoaded() { loaded_ = true; }
  void markUnloaded() { loaded_ = shown_ = false; }
  // Shows the form for the first time: every docked area reports its size
  // to the first Resize handling, which runs now.
  void displayFirst();
  // The system gave the window this size (twips): a normal window takes it
  // as a setting of Width and Height together; a maximized one stays
  // maximized at it (the system's own maximized size: its work area may not
  // be the one the host reported) and keeps what a restore returns to; a
  // minimized one keeps its own.
  void sizeBySystem(float widthTw, float heightTw);
  // The system took the maximized window back to normal: it stays where it
  // is until the system says where it puts it.
  void unmaximizeBySystem();
  // The window's place and size in screen pixels.
  PixelRect windowPixels() const;
  // A normal window whose title bar (SetTitleBar) is off the work area is
  // moved the least that brings it onto it; the size stays.
  void keepTitleBarReachable();
  // The screens changed (the host reads its metrics anew): a maximized
  // window takes the new work area, a normal one keeps its title bar in
  // reach, a minimized one waits for its restore, which does either.
  void screensChanged();
  // The density the composite is made at changed: everything is composed
  // and presented again.
  void deviceScaleChanged() { fullyDirty_ = true; }
  int32_t clientWidthPx() const;
  int32_t clientHeightPx() const;
  // The window's visible area (empty: the whole rectangle), and a count of
  // the shapes it was given.
  const Region& shape() const { return shape_; }
  uint64_t shapeVersion() const { return shapeVersion_; }
  // What SetWindowRgn does: the form owns the region from here on.
  void setShape(Region shape, bool redraw);
  const Image& composite();  // brings the composite up to date
  // The whole window composed from nothing into an image of its own, as the
  // first composition makes it; the composite and what is dirty are left as
  // they are. What the incremental path must always equal.
  Image composedAfresh();
  void invalidate(const PixelRect& windowArea);
  // What changed in the composite since the last call (brought up to date first).
  std::vector<PixelRect> takeDirty();
  // The element that shows at a window pixel (the form itself where no
  // control covers it), and the point in that element's measure.
  Element& hitTest(float wx, float wy);
  // Where an element's top-left lies in window pixels.
  void originOf(const Element& e, float& wx, float& wy);
  // A picture area that has drawn since the last composition; its drawing is
  // marked for repainting when the form composes next.
  void noteSurfaceChange(PictureBox& box) { surfaceChanges_.push_back(&box); }
  void forgetSurfaceChange(PictureBox& box);

 private:
  void applyState(forms::WindowState s);
  // Geometry of a maximized window: the work area as the host reports it now.
  void takeWorkArea();
  void geometryChanged(int32_t oldW, int32_t oldH, bool stateChanged);
  void dock();
  void raiseResizes();
  // Composes a logical area of the window onto the canvas.
  void composeInto(const Canvas& canvas, const PixelRect& area);
  void takeSurfaceChanges();
  void composeChildren(const Canvas& canvas, Element& container, int32_t ox, int32_t oy,
                       const PixelRect& clip);

  Runtime& runtime_;
  uint64_t handle_;
  AccessibleParts accessible_{*this};
  Color backColor_ = 0x00E0E0E0;
  int16_t startUpPosition_ = 0;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  float restoreLeft_ = 0, restoreTop_ = 0, restoreWidth_ = 0, restoreHeight_ = 0;
  float minimumWidth_ = 0, minimumHeight_ = 0;
  forms::WindowState state_ = forms::WindowState::Normal;
  forms::WindowState stateBeforeMinimize_ = forms::WindowState::Normal;
  const Control* titleBar_ = nullptr;
  std::string caption_;
  bool loaded_ = false, shown_ = false;
  Region shape_;
  uint64_t shapeVersion_ = 0;  // bumped by every SetWindowRgn
  Image composite_;
  Image scratch_;  // an area composed aside, to find what it changes
  std::vector<PictureBox*> surfaceChanges_;
  DirtyRects dirty_;         // to be composed
  DirtyRects presentDirty_;  // composed, not yet taken by the host
  bool fullyDirty_ = true;
};

}  // namespace forms
