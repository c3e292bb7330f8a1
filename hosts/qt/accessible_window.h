// The runtime's accessible tree (forms/accessibility.h) as Qt's
// accessibility sees it, and so AT-SPI on Linux: the window is a frame named
// by its caption, each part a button (a menu button for the icon) with its
// name, its place on the screen, its states and an action interface whose
// default action, and the focus action, are posted back to the runtime.
//
// Provides: one QAccessibleInterface for the window, made by a factory
// installed with QAccessible::installFactory (a plain QWindow has none) and
// returned by the window's accessibleRoot(); one per part, registered with
// Qt's cache and kept as long as the parts stay the same; child lookup by
// point; the focused child; name, place and focus changes announced
// (NameChanged, LocationChanged, Focus and the focused state); actions posted
// from the event loop, after the D-Bus call that asked has been answered (an
// action may open a modal menu, and the caller must not wait on it).
// Lacks: descriptions and help texts (the parts have none); events for the
// minimized state (the window manager's own window events tell it).
#pragma once

#include <QAccessible>
#include <QWindow>
#include <vector>

#include "forms/accessibility.h"
#include "forms/host_events.h"

namespace qthost {

class AccessibleFrame;
class AccessiblePartInterface;

class AccessibleWindow {
 public:
  explicit AccessibleWindow(QWindow& window);
  ~AccessibleWindow();
  AccessibleWindow(const AccessibleWindow&) = delete;
  AccessibleWindow& operator=(const AccessibleWindow&) = delete;

  // Where the actions asked for go; nullptr after the end.
  void attach(forms::HostEvents* events) { events_ = events; }
  void update(const forms::AccessibleTree& tree, const forms::AccessibleChanges& changes);

  // The window's interface (made by the factory on first use).
  QAccessibleInterface* root() const;

  // --- For the interfaces.
  QWindow& window() const { return window_; }
  const forms::AccessibleTree& tree() const { return tree_; }
  // A part's interface; `part` from 1 to the last part, else nullptr.
  QAccessibleInterface* part(size_t part);
  int indexOfPart(const QAccessibleInterface* child) const;
  // Posts the part's default action (or the focus on it) to the runtime
  // once the event loop runs again.
  void ask(size_t part, bool focus);
  void frameGone(AccessibleFrame* frame);
  void setFrame(AccessibleFrame* frame) { frame_ = frame; }

 private:
  QAccessibleInterface* interfaceOf(size_t part);
  void dropParts();

  QWindow& window_;
  forms::HostEvents* events_ = nullptr;
  forms::AccessibleTree tree_;
  AccessibleFrame* frame_ = nullptr;
  std::vector<AccessiblePartInterface*> parts_;  // index 0 unused: the window
};

}  // namespace qthost
