// The main window for assistive technologies and the keyboard: the tree the
// host is given (the window by its caption, the icon and the three caption
// buttons with their roles, names and places on the screen), the maximize
// button's name following the state, default actions that do exactly what a
// click does, Tab, Space and Enter, the icon menu from the keyboard at the
// icon, and the focus mark.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "frame/mdl_declarations.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;
using Calls_ = std::vector<std::string>;
using forms::AccessibleRole;
using forms::Key;

constexpr size_t kIconPart = 1, kMinPart = 2, kMaxPart = 3, kClosePart = 4;
constexpr int kAbout = 0;  // the popup's first entry

// The default window's start-up place: 465 x 256 centred on 1280 x 1024.
constexpr forms::PixelRect kStartWindow{407, 384, 465, 256};

constexpr forms::Pixel kBlack = forms::Rgb(0, 0, 0), kWhite = forms::Rgb(0xFF, 0xFF, 0xFF);

forms::PixelRect Offset(forms::PixelRect r, const forms::PixelRect& window) {
  r.x += window.x;
  r.y += window.y;
  return r;
}

// Where the parts are drawn in a window `width` pixels wide: the icon at its
// design place, the buttons (the default skin's 15 x 17) from the right end.
std::vector<forms::PixelRect> PartsInWindow(int32_t width) {
  return {
      {8, 3, 17, 17}, {width - 55, 4, 15, 17}, {width - 38, 4, 15, 17}, {width - 19, 4, 15, 17}};
}

void ExpectPlacesFollow(const ProgramFixture& f, const std::string& what) {
  SCOPED_TRACE(what);
  const forms::AccessibleTree& tree = f.host.accessibleTree();
  const forms::PixelRect window = f.host.geometry();  // what the real window was told
  ASSERT_EQ(tree.parts.size(), 5u);
  EXPECT_EQ(tree.parts[0].place, window);
  const std::vector<forms::PixelRect> inside = PartsInWindow(window.width);
  for (size_t part = 1; part <= 4; ++part)
    EXPECT_EQ(tree.parts[part].place, Offset(inside[part - 1], window)) << "part " << part;
}

void Key_(ProgramFixture& f, Key key, int16_t shift = 0, bool repeat = false) {
  f.runtime.PostKeyDown(key, shift, repeat);
}

void Tabs(ProgramFixture& f, int count) {
  for (int i = 0; i < count; ++i) Key_(f, Key::Tab);
}

// What a click or an action did, as the host saw it: images, sounds, the
// beep, states, menus and the end, with a menu's placement left out.
Calls_ Effects(const ProgramFixture& f) {
  Calls_ calls = WithPaintsCollapsed(Calls(
      f.host, f.runtime.App.Path,
      {"LoadBitmap", "PlaySound", "Beep", "SetState", "PopupMenu", "MessageBox", "EndProgram"}));
  for (std::string& call : calls)
    if (call.rfind("PopupMenu ", 0) == 0) call = call.substr(0, call.find(" at "));
  return calls;
}

std::vector<std::string> Announcements(const ProgramFixture& f) {
  return f.host.callsStartingWith({"AccessibleName", "AccessibleFocus"});
}

TEST(AccessibleTree, NamesTheWindowByItsCaptionAndItsFourPartsWhereTheyAreDrawn) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  const forms::AccessibleTree& tree = f.host.accessibleTree();
  ASSERT_EQ(tree.parts.size(), 5u);
  EXPECT_EQ(tree.parts[0].role, AccessibleRole::Window);
  EXPECT_EQ(tree.parts[0].name, "Tesk Skin v1.0");
  EXPECT_EQ(tree.parts[0].place, kStartWindow);
  EXPECT_TRUE(tree.visible);
  EXPECT_EQ(tree.focus, forms::kAccessibleWindow);

  struct Part {
    AccessibleRole role;
    const char* name;
    const char* action;
    const char* bitmap;  // what shows there
  };
  const Part parts[] = {
      {AccessibleRole::MenuButton, "Меню окна", "Открыть", "skin/icon.bmp"},
      {AccessibleRole::PushButton, "Свернуть", "Нажать", "skin/min_n.bmp"},
      {AccessibleRole::PushButton, "Развернуть", "Нажать", "skin/max_n.bmp"},
      {AccessibleRole::PushButton, "Закрыть", "Нажать", "skin/close_n.bmp"},
  };
  std::set<std::string> names;
  const forms::Image& shown = f.host.presented();
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(parts[i].name);
    const forms::AccessiblePart& part = tree.parts[i + 1];
    EXPECT_EQ(part.role, parts[i].role);
    EXPECT_EQ(part.name, parts[i].name);
    EXPECT_EQ(part.action, parts[i].action);
    names.insert(part.name);
    // The place on the screen is where the window shows the part's bitmap.
    const forms::Image bitmap = SkinImage(testing_support::InstallDir(), parts[i].bitmap);
    ASSERT_EQ(part.place.width, bitmap.width());
    ASSERT_EQ(part.place.height, bitmap.height());
    const int32_t wx = part.place.x - kStartWindow.x, wy = part.place.y - kStartWindow.y;
    for (int32_t y = 0; y < bitmap.height(); ++y)
      for (int32_t x = 0; x < bitmap.width(); ++x)
        ASSERT_EQ(shown.at(wx + x, wy + y), bitmap.at(x, y)) << x << "," << y;
  }
  EXPECT_EQ(names.size(), 4u) << "the names are distinct";
}

TEST(AccessibleTree, PlacesFollowEveryMoveResizeAndMaximize) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  ExpectPlacesFollow(f, "start");
  f.pointer.dragScreen(kTitleFree.x, kTitleFree.y, 40, -30, 3);
  ExpectPlacesFollow(f, "title drag");
  f.pointer.dragScreen(kRightEdge.x, kRightEdge.y, 120, 0, 4);
  ExpectPlacesFollow(f, "right edge");
  f.pointer.dragScreen(kLeftEdge.x, kLeftEdge.y, 30, 0, 2);
  ExpectPlacesFollow(f, "left edge");
  f.pointer.dragScreen(kBottomBar.x, 254, 0, 50, 2);
  ExpectPlacesFollow(f, "bottom edge");
  const forms::PixelRect normal = f.host.geometry();
  f.pointer.click(normal.width - 38 + 7, 12);  // the maximize button
  ASSERT_EQ(f.host.geometry(), (forms::PixelRect{0, 0, 1280, 1024}));
  ExpectPlacesFollow(f, "maximized");
  f.host.systemSizes(700, 500);
  ExpectPlacesFollow(f, "sized by the system");
  f.host.systemMinimizes();
  EXPECT_FALSE(f.host.accessibleTree().visible);
  f.host.systemRestores();
  EXPECT_TRUE(f.host.accessibleTree().visible);
  ExpectPlacesFollow(f, "restored");
}

TEST(AccessibleTree, TheMaximizeButtonSaysRestoreWhileMaximizedAndTheChangeIsAnnounced) {
  struct Route {
    const char* what;
    std::function<void(ProgramFixture&)> maximize, restore;
  };
  const Route routes[] = {
      {"its button", [](ProgramFixture& f) { f.pointer.click(kMaxButton.x, kMaxButton.y); },
       [](ProgramFixture& f) { f.pointer.click(1280 - 38 + 7, 12); }},
      {"a double-click on the title bar",
       [](ProgramFixture& f) { f.pointer.doubleClick(kTitleFree.x, kTitleFree.y); },
       [](ProgramFixture& f) { f.pointer.doubleClick(kTitleFree.x, kTitleFree.y); }},
      {"the system", [](ProgramFixture& f) { f.host.systemMaximizes(); },
       [](ProgramFixture& f) { f.host.systemUnmaximizes(); }},
      {"its own action", [](ProgramFixture& f) { f.runtime.PostAccessibleAction(kMaxPart); },
       [](ProgramFixture& f) { f.runtime.PostAccessibleAction(kMaxPart); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.host.clearCalls();
    route.maximize(f);
    ASSERT_EQ(f.frmMain().WindowState(), forms::WindowState::Maximized);
    EXPECT_EQ(f.host.accessibleTree().parts[kMaxPart].name, "Восстановить");
    EXPECT_EQ(Announcements(f), (Calls_{"AccessibleName 3 Восстановить"}));
    f.host.clearCalls();
    route.restore(f);
    ASSERT_EQ(f.frmMain().WindowState(), forms::WindowState::Normal);
    EXPECT_EQ(f.host.accessibleTree().parts[kMaxPart].name, "Развернуть");
    EXPECT_EQ(Announcements(f), (Calls_{"AccessibleName 3 Развернуть"}));
  }
}

// A click with the pointer against the part's default action, each on a
// program of its own in the same state: the same host calls in the same
// order, the same picture afterwards (the clicked image), the same end.
TEST(AccessibleActions, EachPartsDefaultActionDoesWhatAClickDoes) {
  struct Case {
    const char* what;
    size_t part;
    Spot at;  // where the pointer clicks, after `before`
    std::function<void(ProgramFixture&)> before;
  };
  auto none = [](ProgramFixture&) {};
  auto maximized = [](ProgramFixture& f) { f.host.systemMaximizes(); };
  const Case cases[] = {
      {"minimize", kMinPart, kMinButton, none},
      {"maximize", kMaxPart, kMaxButton, none},
      {"restore", kMaxPart, {1280 - 38 + 7, 12}, maximized},
      {"close", kClosePart, kCloseButton, none},
      {"icon: the menu, About chosen", kIconPart, kIcon, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Run {
      Calls_ effects;
      forms::Image duringMenu, after;
      bool ended = false;
      int exitCode = -1;
      forms::WindowState state{};
    };
    auto run = [&](bool byPointer) {
      ProgramFixture f;
      EXPECT_TRUE(f.program.start());
      c.before(f);
      Run r;
      f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
        r.duringMenu = f.host.presented();
        return kAbout;
      };
      if (byPointer) {
        f.pointer.moveTo(c.at.x, c.at.y);  // the pointer gets there first
        f.host.clearCalls();
        f.pointer.press();
        f.pointer.release();
      } else {
        f.host.clearCalls();
        f.runtime.PostAccessibleAction(c.part);
      }
      r.effects = Effects(f);
      r.ended = f.host.programEnded();
      r.exitCode = f.host.exitCode();
      r.state = f.frmMain().WindowState();
      r.after = f.host.presented();
      return r;
    };
    const Run click = run(true), action = run(false);
    EXPECT_FALSE(click.effects.empty());
    EXPECT_EQ(action.effects, click.effects);
    EXPECT_EQ(action.ended, click.ended);
    EXPECT_EQ(action.exitCode, click.exitCode);
    EXPECT_EQ(action.state, click.state);
    // An ended program shows what it showed before the click, and the
    // pointer had shown the close button's over image on its way there.
    if (!click.ended) {
      EXPECT_TRUE(action.after == click.after) << "the picture afterwards";
    }
    EXPECT_TRUE(action.duringMenu == click.duringMenu) << "the passive look under the menu";
  }
}

TEST(AccessibleActions, AMenuOpenedWithoutThePointerOpensBelowTheIcon) {
  struct Case {
    const char* what;
    std::function<void(ProgramFixture&)> open;
  };
  const Case cases[] = {
      {"the icon's action", [](ProgramFixture& f) { f.runtime.PostAccessibleAction(kIconPart); }},
      {"Shift+F10", [](ProgramFixture& f) { Key_(f, Key::F10, forms::vbShiftMask); }},
      {"the Menu key", [](ProgramFixture& f) { Key_(f, Key::Menu); }},
      {"Shift+the Menu key", [](ProgramFixture& f) { Key_(f, Key::Menu, forms::vbShiftMask); }},
      {"the system's window-menu request",
       [](ProgramFixture& f) { f.runtime.PostWindowMenuRequest(); }},
      {"Tab, then Space on the icon",
       [](ProgramFixture& f) {
         Tabs(f, 1);
         Key_(f, Key::Space);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.pointer.dragScreen(kTitleFree.x, kTitleFree.y, 25, 10);  // wherever the window is
    f.pointer.moveTo(300, 200);                                // and the pointer elsewhere
    const forms::PixelRect window = f.host.geometry();
    ASSERT_EQ(window.x, kStartWindow.x + 25);
    std::optional<forms::Pixel> edgeDuringMenu;
    f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
      edgeDuringMenu = f.host.presented().at(kLeftEdge.x, kLeftEdge.y);
      return kAbout;
    };
    f.host.clearCalls();
    c.open(f);
    const std::string at =
        " at " + std::to_string(window.x + 8) + "," + std::to_string(window.y + 3 + 17);
    EXPECT_EQ(f.host.callsStartingWith({"PopupMenu", "MessageBox"}).size(), 2u);
    EXPECT_EQ(f.host.callsStartingWith({"PopupMenu"}),
              (Calls_{"PopupMenu &О программе|-|В&ыход" + at}));
    EXPECT_EQ(edgeDuringMenu, forms::Rgb(0x80, 0x80, 0xFF)) << "the passive look's light blue";
    EXPECT_EQ(f.host.presented().at(kLeftEdge.x, kLeftEdge.y), forms::Rgb(0xC0, 0xC0, 0xC0));
  }
}

TEST(Keyboard, KeysThatOpenNothing) {
  struct Case {
    const char* what;
    Key key;
    int16_t shift;
    bool repeat;
  };
  const Case cases[] = {
      {"F10 alone", Key::F10, 0, false},
      {"Ctrl+Shift+F10", Key::F10, forms::vbShiftMask | forms::vbCtrlMask, false},
      {"Shift+F10 held", Key::F10, forms::vbShiftMask, true},
      {"the Menu key held", Key::Menu, 0, true},
      {"Space with no part focused", Key::Space, 0, false},
      {"Enter with no part focused", Key::Enter, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.host.clearCalls();
    Key_(f, c.key, c.shift, c.repeat);
    EXPECT_EQ(Effects(f), Calls_{});
  }
}

TEST(Keyboard, TabMovesTheFocusAroundTheFourPartsAndEachMoveIsAnnounced) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.host.clearCalls();
  Tabs(f, 5);
  EXPECT_EQ(Announcements(f), (Calls_{"AccessibleFocus 1", "AccessibleFocus 2", "AccessibleFocus 3",
                                      "AccessibleFocus 4", "AccessibleFocus 1"}));
  f.host.clearCalls();
  for (int i = 0; i < 2; ++i) Key_(f, Key::Tab, forms::vbShiftMask);
  EXPECT_EQ(Announcements(f), (Calls_{"AccessibleFocus 4", "AccessibleFocus 3"}));
  f.host.clearCalls();
  Key_(f, Key::Tab, forms::vbCtrlMask);  // another command
  Key_(f, Key::Tab, forms::vbAltMask);   // the system's window switching
  EXPECT_EQ(Announcements(f), Calls_{});
  // An assistive technology moves it too.
  f.runtime.PostAccessibleFocus(kClosePart);
  EXPECT_EQ(f.host.accessibleTree().focus, kClosePart);
  EXPECT_EQ(Announcements(f), (Calls_{"AccessibleFocus 4"}));

  ProgramFixture backwards;
  ASSERT_TRUE(backwards.program.start());
  Key_(backwards, Key::Tab, forms::vbShiftMask);
  EXPECT_EQ(backwards.host.accessibleTree().focus, kClosePart) << "from none, the last";
}

TEST(Keyboard, SpaceOrEnterPressesTheFocusedPartOnce) {
  struct Case {
    const char* what;
    int tabs;
    Key key;
    int16_t shift;
    bool repeat;
    Calls_ effects;
  };
  const std::string min = "PlaySound /wav/min.wav async,nodefault,nostop started";
  const std::string max = "PlaySound /wav/max.wav async,nodefault,nostop started";
  const std::string close = "PlaySound /wav/close.wav async,nodefault,nostop started";
  const Case cases[] = {
      {"Space on minimize",
       2,
       Key::Space,
       0,
       false,
       {"LoadBitmap /skin/min_c.bmp", min, "Paint", "SetState 1"}},
      {"Enter on maximize",
       3,
       Key::Enter,
       0,
       false,
       {"LoadBitmap /skin/max_c.bmp", "Paint", max, "SetState 2"}},
      {"Shift+Space on close",
       4,
       Key::Space,
       forms::vbShiftMask,
       false,
       {close, "LoadBitmap /skin/close_c.bmp", "EndProgram 0"}},
      {"Space held down", 2, Key::Space, 0, true, {}},
      {"Alt+Space: the system's, not a press", 2, Key::Space, forms::vbAltMask, false, {}},
      {"Ctrl+Enter", 2, Key::Enter, forms::vbCtrlMask, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    Tabs(f, c.tabs);
    f.host.clearCalls();
    Key_(f, c.key, c.shift, c.repeat);
    EXPECT_EQ(Effects(f), c.effects);
  }
}

TEST(Keyboard, KeysAndActionsWhileTheMenuIsUpAreDropped) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  Tabs(f, 4);  // close
  f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
    // The menu has the keyboard; whatever reaches the window now is stale.
    Key_(f, Key::Space);
    Key_(f, Key::Tab);
    Key_(f, Key::Menu);
    f.runtime.PostAccessibleAction(kClosePart);
    f.runtime.PostWindowMenuRequest();
    return -1;
  };
  f.host.clearCalls();
  Key_(f, Key::Menu);
  EXPECT_FALSE(f.host.programEnded());
  EXPECT_EQ(f.host.callsStartingWith({"PopupMenu"}).size(), 1u);
  EXPECT_EQ(f.host.accessibleTree().focus, kClosePart);
}

// The focus mark: a two-pixel ring inside the focused part, a checkerboard
// of black and white, over whatever the skin draws there.
bool RingPixel(int32_t x, int32_t y, const forms::PixelRect& part) {
  const int32_t dx = x - part.x, dy = y - part.y;
  return dx < 2 || dy < 2 || dx >= part.width - 2 || dy >= part.height - 2;
}

void ExpectMarked(const forms::Image& shown, const forms::PixelRect& part, bool marked,
                  forms::Pixel skin) {
  for (int32_t y = part.y; y < part.bottom(); ++y)
    for (int32_t x = part.x; x < part.right(); ++x) {
      const forms::Pixel want =
          marked && RingPixel(x, y, part) ? (((x + y) & 1) == 0 ? kBlack : kWhite) : skin;
      ASSERT_EQ(shown.at(x, y), want) << x << "," << y << (marked ? " marked" : " unmarked");
    }
}

TEST(FocusMark, TheWindowLooksAsTheSkinMakesItUntilAKeyIsUsed) {
  ProgramFixture f, untouched;
  ASSERT_TRUE(f.program.start());
  ASSERT_TRUE(untouched.program.start());
  f.runtime.PostAccessibleFocus(kMinPart);  // focus, but no key yet
  f.runtime.PostAccessibleAction(kIconPart);
  f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
  untouched.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
  EXPECT_TRUE(f.host.presented() == untouched.host.presented());
  Key_(f, Key::Tab);  // the first key: the focus moves on to maximize, marked
  EXPECT_FALSE(f.host.presented() == untouched.host.presented());
  EXPECT_EQ(f.host.presented().at(427, 4), kWhite);  // the ring's first pixel (427 + 4 odd)
  EXPECT_EQ(f.host.presented().at(428, 4), kBlack);
}

// The ring's pixels are the same whatever the skin draws under them: on a
// black, a white or a mid-grey button half of them stand out fully.
TEST(FocusMark, TheFocusedPartShowsARingNoSkinCanHide) {
  const forms::PixelRect minimize{410, 4, 15, 17}, maximize{427, 4, 15, 17};
  for (const uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x808080u, 0x7F7F7Fu}) {
    SCOPED_TRACE(rgb);
    SkinCopy skin;
    skin.writeBitmap("skin/min_n.bmp", 15, 17, rgb);
    skin.writeBitmap("skin/max_n.bmp", 15, 17, rgb);
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    const forms::Pixel plain = forms::Rgb(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    ExpectMarked(f.host.presented(), minimize, false, plain);
    Tabs(f, 2);
    ExpectMarked(f.host.presented(), minimize, true, plain);
    ExpectMarked(f.host.presented(), maximize, false, plain);
    Tabs(f, 1);  // on to maximize: minimize shows its bitmap alone again
    ExpectMarked(f.host.presented(), minimize, false, plain);
    ExpectMarked(f.host.presented(), maximize, true, plain);
  }
}

// The ring moves with its part (the buttons follow the right edge), is
// taken off where the part was, and what the host is shown step by step is
// what composing the whole window gives, at any density.
TEST(FocusMark, TheRingFollowsItsPartAndTheStepsShowWhatAWholeCompositionGives) {
  for (const double factor : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(factor);
    headless::Config config;
    config.screen.deviceScale = factor;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    Tabs(f, 4);  // close
    EXPECT_TRUE(f.host.presented() == f.frmMain().composedAfresh());
    f.pointer.dragScreen(kRightEdge.x, kRightEdge.y, 37, 0, 3);
    EXPECT_TRUE(f.host.presented() == f.frmMain().composedAfresh()) << "after the drag";
    f.pointer.click(kCloseButton.x, kCloseButton.y - 20);  // nothing: the title bar
    Tabs(f, 1);
    EXPECT_TRUE(f.host.presented() == f.frmMain().composedAfresh()) << "on the icon";
    if (factor == 1.0) {
      const forms::Image& shown = f.host.presented();
      const forms::Image close = SkinImage(testing_support::InstallDir(), "skin/close_n.bmp");
      const int32_t closeX = 465 + 37 - 19;
      for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 15; ++x)
          ASSERT_EQ(shown.at(closeX + x, 4 + y), close.at(x, y)) << "no ring left on close";
      EXPECT_EQ(shown.at(8, 3), kWhite);
      EXPECT_EQ(shown.at(9, 3), kBlack);
    }
  }
}

}  // namespace
