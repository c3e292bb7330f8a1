// The icon menu: any press on the icon opens it, with the window in its
// passive look and light-blue side edges while it (and an About opened from
// it) is up; closing it brings the active look back; Exit ends the program;
// the menu form is created once, hidden, and reused.
#include <gtest/gtest.h>

#include <optional>

#include "frame/mdl_declarations.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;

constexpr forms::Pixel kLightBlue = forms::Rgb(0x80, 0x80, 0xFF);  // &H00FF8080
constexpr forms::Pixel kGrey = forms::Rgb(0xC0, 0xC0, 0xC0);       // &H00C0C0C0

constexpr int kAbout = 0, kExit = 2;  // entries of the popup, the separator between them

// What the started window shows in the passive look with light-blue edges,
// composed independently of the icon press.
forms::Image PassiveWindow() {
  ProgramFixture reference;
  EXPECT_TRUE(reference.program.start());
  window::FrmMain& m = reference.frmMain();
  mdlDeclarations::PaintTitleBar(m.frameParts(), false);
  mdlDeclarations::PaintBottomBar(m.frameParts(), false);
  m.pctRight.SetBackColor(0x00FF8080);
  m.pctLeft.SetBackColor(0x00FF8080);
  return m.composite();
}

TEST(IconMenu, OffersAboutASeparatorAndExitForAnyButton) {
  for (const int16_t button : {forms::vbLeftButton, forms::vbRightButton, forms::vbMiddleButton}) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    std::vector<forms::MenuEntry> shown;
    f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>& entries) {
      shown = entries;
      return -1;
    };
    f.pointer.moveTo(kIcon.x, kIcon.y);
    f.pointer.press(button);  // it opens on the press, not on the release
    ASSERT_EQ(shown.size(), 3u) << button;
    EXPECT_EQ(shown[0].caption, "&О программе");
    EXPECT_FALSE(shown[0].separator);
    EXPECT_TRUE(shown[1].separator);
    EXPECT_EQ(shown[2].caption, "В&ыход");
    EXPECT_FALSE(shown[2].separator);
    EXPECT_EQ(f.host.callsStartingWith({"PopupMenu"}),
              (std::vector<std::string>{"PopupMenu &О программе|-|В&ыход"}));
  }
}

TEST(IconMenu, ThePassiveLookLastsWhileTheMenuOrAboutIsUp) {
  const forms::Image passive = PassiveWindow();
  struct Case {
    const char* what;
    int choice;
  };
  for (const Case& c : {Case{"closed without a choice", -1}, Case{"About chosen", kAbout}}) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kIcon.x, kIcon.y);
    const forms::Image active = f.host.presented();
    std::optional<forms::Image> duringMenu, duringAbout;
    f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
      duringMenu = f.host.presented();
      return c.choice;
    };
    f.host.onMessageBox = [&](const forms::MessageBoxRequest&) {
      duringAbout = f.host.presented();
    };
    f.pointer.press();

    ASSERT_TRUE(duringMenu);
    EXPECT_EQ(duringMenu->at(kLeftEdge.x, kLeftEdge.y), kLightBlue);
    EXPECT_EQ(duringMenu->at(kRightEdge.x + 1, kRightEdge.y), kLightBlue);
    EXPECT_NE(*duringMenu, active);
    EXPECT_TRUE(*duringMenu == passive) << "the whole window, title and bottom bar passive";
    if (c.choice == kAbout) {
      ASSERT_TRUE(duringAbout);
      EXPECT_TRUE(*duringAbout == passive);
    } else {
      EXPECT_FALSE(duringAbout);
    }
    // Afterwards the window is as it was: active look, grey edges.
    EXPECT_TRUE(f.host.presented() == active);
    EXPECT_EQ(f.host.presented().at(kLeftEdge.x, kLeftEdge.y), kGrey);
    EXPECT_FALSE(f.host.programEnded());
  }
}

TEST(IconMenu, TheMenuFormIsCreatedHiddenOnceAndReused) {
  ProgramFixture f;
  EXPECT_FALSE(f.program.iconMenu.frmMenu) << "not created at start";
  ASSERT_TRUE(f.program.start());
  EXPECT_FALSE(f.program.iconMenu.frmMenu);
  f.pointer.moveTo(kIcon.x, kIcon.y);
  f.pointer.press();
  f.pointer.release();
  ASSERT_TRUE(f.program.iconMenu.frmMenu);
  // Its handle, not its address: a form made anew may land at the same address.
  const uint64_t first = f.program.iconMenu.frmMenu->handle();
  EXPECT_TRUE(f.program.iconMenu.frmMenu->loaded());
  EXPECT_FALSE(f.program.iconMenu.frmMenu->shown());
  for (int press = 2; press <= 3; ++press) {
    f.pointer.press(forms::vbRightButton);
    f.pointer.release(forms::vbRightButton);
    ASSERT_TRUE(f.program.iconMenu.frmMenu);
    EXPECT_EQ(f.program.iconMenu.frmMenu->handle(), first) << "press " << press;
  }
  EXPECT_EQ(f.host.callsStartingWith({"PopupMenu"}).size(), 3u);
}

TEST(IconMenu, ExitEndsTheProgramWithoutRestoringTheActiveLook) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.pointer.moveTo(kIcon.x, kIcon.y);
  f.host.onPopupMenu = [](const std::vector<forms::MenuEntry>&) { return kExit; };
  f.pointer.press();
  EXPECT_TRUE(f.host.programEnded());
  EXPECT_EQ(f.host.exitCode(), 0);
  EXPECT_FALSE(f.program.iconMenu.frmMenu) << "the menu form was released";
  // Nothing ran after the menu: no active tiles, no grey edges.
  const std::vector<std::string> calls = f.host.calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].rfind("PopupMenu ", 0), 0u);
  EXPECT_EQ(calls.back(), "EndProgram 0");
  EXPECT_EQ(f.host.presented().at(kLeftEdge.x, kLeftEdge.y), kLightBlue);
}

TEST(IconMenu, AMissingPassiveTileEndsTheProgramAtTheFirstPress) {
  for (const char* file : {"skin/tl_p.bmp", "skin/top_p.bmp", "skin/bl_p.bmp", "skin/br_p.bmp"}) {
    SCOPED_TRACE(file);
    SkinCopy skin;
    skin.remove(file);
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kIcon.x, kIcon.y);
    f.pointer.press();
    EXPECT_TRUE(f.host.callsStartingWith({"PopupMenu"}).empty());
    EXPECT_NE(f.host.lastErrorReport().find((skin.path() / file).string()), std::string::npos)
        << f.host.lastErrorReport();
    EXPECT_TRUE(f.host.programEnded());
    EXPECT_NE(f.host.exitCode(), 0);
  }
}

}  // namespace
