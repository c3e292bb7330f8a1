/*
 * Presents the window and its parts to Qt's accessibility as interfaces that read, on demand, the
 * tree last given to update(). The frame comes from a factory that looks the window up in a
 * process-wide list; part interfaces are made one by one when first asked for, and Qt's cache owns
 * them. Requests travel the other way: an action asked of a part goes through ask() and the event
 * loop to the runtime. Part 0 is the window itself, so a child index is a part index less one.
 */
#include "hosts/qt/accessible_window.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <algorithm>

namespace qthost {

namespace {

QRect ToQRect(const forms::PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The windows that have a tree, for the factory: Qt asks it for an interface
// by object (and by the class name of its meta-object: "QWindow" here).
std::vector<AccessibleWindow*>& Windows() {
  static std::vector<AccessibleWindow*> windows;
  return windows;
}

// Compares addresses, so a QWindow that no AccessibleWindow has listed gives nullptr, and Qt goes
// on to its other factories.
AccessibleWindow* WindowOf(QObject* object) {
  for (AccessibleWindow* w : Windows())
    if (&w->window() == object) return w;
  return nullptr;
}

// Declared ahead because InstallFactoryOnce() needs its address, while its body needs
// AccessibleFrame, which is defined further down.
QAccessibleInterface* MakeFrame(const QString& className, QObject* object);

void InstallFactoryOnce() {
  // The initializer of a function-local static runs once in the process, so a second window does
  // not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(MakeFrame);
    return true;
  }();
  (void)installed;
}

void Announce(QAccessibleInterface* iface, QAccessible::Event what) {
  if (iface == nullptr) return;
  QAccessibleEvent event(iface, what);
  QAccessible::updateAccessibility(&event);
}

// The state in the event marks which bits changed, not their new values, so `focused` is set for a
// loss as well as a gain. The listener reads the new value from state(), and the Focus event goes
// out for a gain alone.
void AnnounceFocused(QAccessibleInterface* iface, bool focused) {
  if (iface == nullptr) return;
  QAccessible::State changed;
  changed.focused = true;
  QAccessibleStateChangeEvent event(iface, changed);
  QAccessible::updateAccessibility(&event);
  if (focused) Announce(iface, QAccessible::Focus);
}

}  // namespace

// --- The window: a frame named by its caption, whose children are the parts.
class AccessibleFrame : public QAccessibleInterface {
 public:
  explicit AccessibleFrame(AccessibleWindow& owner) : owner_(&owner) { owner.setFrame(this); }
  // Qt deletes the frame, so the owner must hear of it or it would keep a dangling pointer in
  // frame_.
  ~AccessibleFrame() override {
    if (owner_ != nullptr) owner_->frameGone(this);
  }

  bool isValid() const override { return owner_ != nullptr; }
  QObject* object() const override { return owner_ != nullptr ? &owner_->window() : nullptr; }
  QWindow* window() const override { return owner_ != nullptr ? &owner_->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  // With four parts in the tree, children 0 to 2 are parts 1 to 3; child 3 asks for part 4, which
  // part() answers with nullptr.
  QAccessibleInterface* child(int index) const override {
    return owner_ != nullptr && index >= 0 ? owner_->part(size_t(index) + 1) : nullptr;
  }
  int childCount() const override {
    // Without the check an empty tree would count -1 children.
    return owner_ != nullptr && !owner_->tree().parts.empty() ? int(owner_->tree().parts.size()) - 1
                                                              : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return owner_ != nullptr ? owner_->indexOfPart(child) : -1;
  }
  // Takes screen coordinates, as the places are. Where parts overlap, the one with the lower index
  // wins.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (owner_ == nullptr) return nullptr;
    const auto& parts = owner_->tree().parts;
    for (size_t i = 1; i < parts.size(); ++i)
      if (parts[i].place.contains(x, y)) return owner_->part(i);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (owner_ == nullptr || owner_->tree().focus == forms::kAccessibleWindow) return nullptr;
    return owner_->part(owner_->tree().focus);
  }
  QString text(QAccessible::Text t) const override {
    if (owner_ == nullptr || t != QAccessible::Name || owner_->tree().parts.empty()) return {};
    return QString::fromStdString(owner_->tree().parts[forms::kAccessibleWindow].name);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (owner_ == nullptr || owner_->tree().parts.empty()) return {};
    return ToQRect(owner_->tree().parts[forms::kAccessibleWindow].place);
  }
  QAccessible::Role role() const override { return QAccessible::Window; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (owner_ == nullptr) return s;
    const bool active = owner_->window().isActive();
    s.active = active;
    s.focusable = true;
    // The tree keeps its focus while the window is inactive, so both conditions are needed;
    // otherwise a background window would report the focus.
    s.focused = active && owner_->tree().focus == forms::kAccessibleWindow;
    s.invisible = !owner_->tree().visible;
    return s;
  }

 private:
  AccessibleWindow* owner_;
};

// --- A part: a button, or the menu button of the icon, with its actions.
class AccessiblePartInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds an index, not a pointer to the part: update() replaces the whole tree, and the index
  // then reads the new name and place.
  AccessiblePartInterface(AccessibleWindow& owner, size_t part) : owner_(&owner), part_(part) {}
  void forgetOwner() { owner_ = nullptr; }

  bool isValid() const override { return owner_ != nullptr && part_ < owner_->tree().parts.size(); }
  // No QObject stands behind a part, so the factory cannot serve it and part() registers it with
  // the cache instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_ != nullptr ? &owner_->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return owner_ != nullptr ? owner_->root() : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return QString::fromStdString(part().name);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? ToQRect(part().place) : QRect(); }
  QAccessible::Role role() const override {
    return isValid() && part().role == forms::AccessibleRole::MenuButton ? QAccessible::ButtonMenu
                                                                         : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = true;
    s.focused = owner_->window().isActive() && owner_->tree().focus == part_;
    s.invisible = !owner_->tree().visible;
    s.hasPopup = part().role == forms::AccessibleRole::MenuButton;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast moves the pointer to the action base; with two bases, a plain `this` turned into
    // void* would be the wrong address.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The default action first: what a click does.
  QStringList actionNames() const override {
    if (!isValid()) return {};
    return {defaultAction(), setFocusAction()};
  }
  // The default action is shown with the runtime's own wording; other names get Qt's translation.
  QString localizedActionName(const QString& name) const override {
    if (isValid() && name == defaultAction()) return QString::fromStdString(part().action);
    return QAccessibleActionInterface::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    return localizedActionName(name);
  }
  // Returns before anything has happened, since ask() only queues. Names other than the two
  // offered are ignored.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == defaultAction())
      owner_->ask(part_, false);
    else if (name == setFocusAction())
      owner_->ask(part_, true);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    // The menu button's menu also opens with Shift+F10 (and the Menu key).
    if (isValid() && name == defaultAction() && part().role == forms::AccessibleRole::MenuButton)
      return {QStringLiteral("Shift+F10")};
    return {};
  }

 private:
  const forms::AccessiblePart& part() const { return owner_->tree().parts[part_]; }
  // Reads part() unchecked, so callers test isValid() first.
  const QString& defaultAction() const {
    return part().role == forms::AccessibleRole::MenuButton ? showMenuAction() : pressAction();
  }

  AccessibleWindow* owner_;
  size_t part_;
};

namespace {

QAccessibleInterface* MakeFrame(const QString& className, QObject* object) {
  (void)className;  // "QWindow": the host window has no meta-object of its own
  AccessibleWindow* owner = WindowOf(object);
  return owner != nullptr ? new AccessibleFrame(*owner) : nullptr;
}

}  // namespace

AccessibleWindow::AccessibleWindow(QWindow& window) : window_(window) {
  InstallFactoryOnce();
  Windows().push_back(this);
}

AccessibleWindow::~AccessibleWindow() {
  auto& windows = Windows();
  // Off the list before anything is deleted, so that a query during the teardown cannot have the
  // factory make a new frame for this window.
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  dropParts();
  // While it still names the window, so that Qt's cache forgets the window
  // too; its destructor tells this one it has gone.
  if (frame_ != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(frame_));
}

QAccessibleInterface* AccessibleWindow::root() const {
  return QAccessible::queryAccessibleInterface(&window_);
}

void AccessibleWindow::frameGone(AccessibleFrame* frame) {
  // Compared first, so that the end of an older frame does not clear a newer one.
  if (frame_ == frame) frame_ = nullptr;
}

void AccessibleWindow::dropParts() {
  for (AccessiblePartInterface* iface : parts_) {
    if (iface == nullptr) continue;
    // Detached before the deletion, so that a query Qt makes on the way finds an invalid interface
    // that no longer reads the tree.
    iface->forgetOwner();
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  }
  parts_.clear();
}

QAccessibleInterface* AccessibleWindow::part(size_t part) {
  if (part == forms::kAccessibleWindow || part >= tree_.parts.size()) return nullptr;
  // One slot per part, filled only when asked: with five parts, a first call for part 3 makes five
  // slots and leaves the other four null.
  if (parts_.size() < tree_.parts.size()) parts_.resize(tree_.parts.size(), nullptr);
  if (parts_[part] == nullptr) {
    parts_[part] = new AccessiblePartInterface(*this, part);
    // Qt's cache owns it from here on; it stays until the parts change.
    QAccessible::registerAccessibleInterface(parts_[part]);
  }
  return parts_[part];
}

// Searches only the interfaces already made, which a child in a caller's hands must be. Slot 3
// gives index 2.
int AccessibleWindow::indexOfPart(const QAccessibleInterface* child) const {
  for (size_t i = 1; i < parts_.size(); ++i)
    if (parts_[i] != nullptr && parts_[i] == child) return int(i) - 1;
  return -1;
}

QAccessibleInterface* AccessibleWindow::interfaceOf(size_t part) {
  // The parameter hides the method of the same name, hence `this->`.
  return part == forms::kAccessibleWindow ? root() : this->part(part);
}

void AccessibleWindow::ask(size_t part, bool focus) {
  // Queued: the platform's call (a D-Bus method) is answered first.
  QMetaObject::invokeMethod(
      &window_,
      [this, part, focus] {
        // Tested when the call runs, not when it is queued, because attach(nullptr) may come in
        // between.
        if (events_ == nullptr) return;
        if (focus)
          events_->PostAccessibleFocus(part);
        else
          events_->PostAccessibleAction(part);
      },
      Qt::QueuedConnection);
}

void AccessibleWindow::update(const forms::AccessibleTree& tree,
                              const forms::AccessibleChanges& changes) {
  // Read before the tree is replaced, as the part losing the focus must be announced too.
  const size_t focusBefore = tree_.focus;
  if (changes.rebuilt) dropParts();
  // Stored even when nobody listens, so that an assistive technology started later reads the
  // current tree. It also precedes the announcements, whose receivers may ask for the new values
  // at once.
  tree_ = tree;
  // Nobody listens until an assistive technology is there.
  if (changes.rebuilt || !QAccessible::isActive()) return;
  for (size_t i : changes.renamed) Announce(interfaceOf(i), QAccessible::NameChanged);
  for (size_t i : changes.moved) Announce(interfaceOf(i), QAccessible::LocationChanged);
  if (changes.focusMoved) {
    // When the focus goes from part 2 to part 3, part 2 announces first, and its state() already
    // says unfocused because tree_ holds 3. Part 3 follows only in an active window, matching what
    // its state() reports.
    if (focusBefore != forms::kAccessibleWindow) AnnounceFocused(part(focusBefore), false);
    if (tree_.focus != forms::kAccessibleWindow && window_.isActive())
      AnnounceFocused(part(tree_.focus), true);
  }
}

}  // namespace qthost
