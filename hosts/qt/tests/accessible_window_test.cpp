// The runtime's accessible tree as Qt's accessibility shows it (what AT-SPI
// reads): the application's child is the window, a frame named by its
// caption, whose children are the parts with their names, roles, places,
// states and actions; an action asked for is posted to the runtime from the
// event loop, never inside the call that asked.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "hosts/qt/host_window.h"

namespace {

// What the window posts, one line each.
class RecordedEvents : public forms::HostEvents {
 public:
  // Lines appear in arrival order. The number in each is the part's index in the tree, where the
  // window itself is 0, so a child's line is one higher than its child index.
  std::vector<std::string> posted;
  // The other events leave `posted` alone, so an empty list means that no action or focus request
  // has arrived.
  void PostPointerMove(int32_t, int32_t, int16_t, int16_t) override {}
  void PostPointerPress(int16_t, int32_t, int32_t, int16_t, uint64_t) override {}
  void PostPointerRelease(int16_t, int32_t, int32_t, int16_t) override {}
  void PostCloseRequest() override {}
  void PostWindowMinimized() override {}
  void PostWindowRestored() override {}
  void PostWindowMaximized() override {}
  void PostWindowUnmaximized() override {}
  void PostWindowMoved(int32_t, int32_t) override {}
  void PostWindowSized(int32_t, int32_t) override {}
  void PostKeyDown(forms::Key, int16_t, bool) override {}
  void PostWindowMenuRequest() override {}
  void PostScreensChanged() override {}
  void PostAccessibleAction(size_t part) override {
    posted.push_back("action " + std::to_string(part));
  }
  void PostAccessibleFocus(size_t part) override {
    posted.push_back("focus " + std::to_string(part));
  }
};

// A window with four title bar buttons. Part 0 is the window and the buttons follow it, so
// `child(i)` of the root is part i + 1. Button places are offset by the window's corner, as screen
// coordinates are.
forms::AccessibleTree Tree(int32_t x, int32_t y, const char* maximizeName) {
  using forms::AccessibleRole;
  forms::AccessibleTree tree;
  tree.parts = {
      {AccessibleRole::Window, "Tesk Skin v1.0", "", {x, y, 465, 256}},
      {AccessibleRole::MenuButton, "Меню окна", "Открыть", {x + 8, y + 3, 17, 17}},
      {AccessibleRole::PushButton, "Свернуть", "Нажать", {x + 410, y + 4, 15, 17}},
      {AccessibleRole::PushButton, maximizeName, "Нажать", {x + 427, y + 4, 15, 17}},
      {AccessibleRole::PushButton, "Закрыть", "Нажать", {x + 446, y + 4, 15, 17}},
  };
  tree.visible = true;
  return tree;
}

// Goes with a window's first tree, where no earlier parts exist that could be listed as renamed or
// moved.
forms::AccessibleChanges Rebuilt() {
  forms::AccessibleChanges changes;
  changes.rebuilt = true;
  return changes;
}

TEST(AccessibleWindowTest, TheApplicationFindsTheWindowAndItsPartsAsTheTreeSays) {
  qthost::HostWindow window;
  window.setAccessibleTree(Tree(100, 50, "Развернуть"), Rebuilt());
  QAccessibleInterface* root = window.accessibleRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->object(), &window);

  // What AT-SPI starts from: the application object lists the window.
  QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(app, nullptr);
  bool listed = false;
  // Searches all children, so the test doesn't depend on where the application lists the window.
  for (int i = 0; i < app->childCount(); ++i) listed = listed || app->child(i) == root;
  EXPECT_TRUE(listed);
  EXPECT_EQ(root->parent(), app);

  EXPECT_EQ(root->role(), QAccessible::Window);
  EXPECT_EQ(root->text(QAccessible::Name), QString("Tesk Skin v1.0"));
  EXPECT_EQ(root->rect(), QRect(100, 50, 465, 256));
  // Five parts in the tree, less the window, which is the root and not its own child.
  ASSERT_EQ(root->childCount(), 4);
  struct Part {
    QAccessible::Role role;
    const char* name;
    QRect place;
  };
  // The tree's offsets added to the window's corner at (100, 50): the third button lies at 100 +
  // 427 = 527 and 50 + 4 = 54.
  const Part parts[] = {{QAccessible::ButtonMenu, "Меню окна", {108, 53, 17, 17}},
                        {QAccessible::Button, "Свернуть", {510, 54, 15, 17}},
                        {QAccessible::Button, "Развернуть", {527, 54, 15, 17}},
                        {QAccessible::Button, "Закрыть", {546, 54, 15, 17}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(parts[i].name);
    QAccessibleInterface* part = root->child(i);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part, root->child(i)) << "the same object every time";
    EXPECT_EQ(root->indexOfChild(part), i);
    EXPECT_EQ(part->parent(), root);
    EXPECT_EQ(part->role(), parts[i].role);
    EXPECT_EQ(part->text(QAccessible::Name), QString::fromUtf8(parts[i].name));
    EXPECT_EQ(part->rect(), parts[i].place);
    EXPECT_TRUE(part->state().focusable);
    EXPECT_FALSE(part->state().invisible);
    EXPECT_EQ(part->state().hasPopup, i == 0);
    // For the first button this is (116, 61), well inside its 17 by 17 place, so rounding at the
    // edges can't decide the hit.
    const QPoint middle = parts[i].place.center();
    EXPECT_EQ(root->childAt(middle.x(), middle.y()), part);
    QAccessibleActionInterface* action = part->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames().value(0), i == 0 ? QAccessibleActionInterface::showMenuAction()
                                                     : QAccessibleActionInterface::pressAction());
    // The identifier is Qt's fixed one, while the localized name must be the action text given in
    // the tree.
    EXPECT_EQ(action->localizedActionName(action->actionNames().value(0)),
              QString::fromUtf8(i == 0 ? "Открыть" : "Нажать"));
  }
  // The point (300, 150) is inside the window but below the buttons, which end by y = 70. The
  // answer is null, not the window itself.
  EXPECT_EQ(root->childAt(100 + 200, 50 + 100), nullptr) << "the window's free middle";
}

TEST(AccessibleWindowTest, ANewTreeIsWhatTheInterfacesSayFromThenOn) {
  qthost::HostWindow window;
  window.setAccessibleTree(Tree(100, 50, "Развернуть"), Rebuilt());
  QAccessibleInterface* maximize = window.accessibleRoot()->child(2);
  forms::AccessibleTree maximized = Tree(0, 0, "Восстановить");
  // Focus is a part index too: 3 is the maximize button, which the root gives as `child(2)`.
  maximized.focus = 3;
  forms::AccessibleChanges changes;
  changes.renamed = {3};
  // Every part moves, the window included, because the corner goes from (100, 50) to (0, 0).
  changes.moved = {0, 1, 2, 3, 4};
  changes.focusMoved = true;
  window.setAccessibleTree(maximized, changes);
  EXPECT_EQ(window.accessibleRoot()->child(2), maximize) << "the parts stay the same objects";
  EXPECT_EQ(maximize->text(QAccessible::Name), QString::fromUtf8("Восстановить"));
  EXPECT_EQ(maximize->rect(), QRect(427, 4, 15, 17));
  EXPECT_EQ(window.accessibleRoot()->focusChild(), maximize);
  maximized.visible = false;
  // The list of changes is empty, yet the part must report the new visibility: its state follows
  // the tree, not the list.
  window.setAccessibleTree(maximized, {});
  EXPECT_TRUE(maximize->state().invisible);
}

TEST(AccessibleWindowTest, ActionsArePostedFromTheEventLoopNotInsideTheCall) {
  qthost::HostWindow window;
  RecordedEvents events;
  window.attach(events);
  window.setAccessibleTree(Tree(0, 0, "Развернуть"), Rebuilt());
  QAccessibleInterface* root = window.accessibleRoot();
  root->child(0)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  root->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  root->child(1)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  // A name the part doesn't offer must post nothing, which the exact list of three lines below
  // confirms.
  root->child(1)->actionInterface()->doAction(QStringLiteral("no such action"));
  EXPECT_TRUE(events.posted.empty()) << "the caller is answered first";
  QCoreApplication::processEvents();
  // Children 0, 3 and 1 come out as parts 1, 4 and 2, in the order asked, and the focus request
  // takes its own path.
  EXPECT_EQ(events.posted, (std::vector<std::string>{"action 1", "action 4", "focus 2"}));
  window.detach();  // the end: nothing more reaches the runtime
  root->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  // Still the three from before, even though the event loop ran again after the last request.
  EXPECT_EQ(events.posted.size(), 3u);
}

}  // namespace
