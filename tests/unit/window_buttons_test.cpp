// The caption buttons: the event-to-effect table in its orders (image loads,
// sound requests, state changes as the host records them), the maximize
// toggle, the double-click routes, how long an image stays, and a missing
// button image ending the program at its first use.
#include <gtest/gtest.h>

#include <functional>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;
using Calls_ = std::vector<std::string>;

std::string Load(const char* file) { return std::string("LoadBitmap /skin/") + file + ".bmp"; }
// The outcome is part of the expected text: "started" for a sound that plays, "dropped" for one
// requested while another still sounds.
std::string Sound(const char* file, const char* outcome = "started") {
  return std::string("PlaySound /wav/") + file + ".wav async,nodefault,nostop " + outcome;
}

// Button effects in order; each resize handling's repaint shows as "Paint".
Calls_ Effects(const ProgramFixture& f) {
  return WithPaintsCollapsed(Calls(f.host, f.runtime.App.Path,
                                   {"LoadBitmap", "PlaySound", "Beep", "SetState", "EndProgram"}));
}

// The pointer over the centre of a caption button, wherever it lies now.
void MoveOver(ProgramFixture& f, const forms::PictureBox& button) {
  // The rectangle is read at each call, so this still hits the button after a maximize or restore
  // has moved it. The fixed spots such as kMaxButton do not follow the window's size.
  const forms::PixelRect r = button.wholePixelRect();
  f.pointer.moveTo(r.x + r.width / 2, r.y + r.height / 2);
}

// Does not move the pointer, so the caller places it first. Two calls in a row, with no time
// advanced between them, make the double-click of the table below.
void PressAndRelease(ProgramFixture& f) {
  f.pointer.press();
  f.pointer.release();
}

// Each move onto a button reloads the normal images of the other two, in the order min, max,
// close, and then loads its own over image. A sweep over three buttons therefore gives nine loads.
// Moving on to the title bar or the caption has no over image to show, so it loads the three
// normal ones.
TEST(CaptionButtons, MovingOverAButtonShowsItsOverImageAfterTheOthersNormal) {
  struct Case {
    const char* what;
    std::vector<Spot> path;
    Calls_ effects;
  };
  const Case cases[] = {
      {"over pctMin", {kMinButton}, {Load("max_n"), Load("close_n"), Load("min_o")}},
      {"over pctMax", {kMaxButton}, {Load("min_n"), Load("close_n"), Load("max_o")}},
      {"over pctClose", {kCloseButton}, {Load("min_n"), Load("max_n"), Load("close_o")}},
      {"sweep left to right",
       {kMinButton, kMaxButton, kCloseButton},
       {Load("max_n"), Load("close_n"), Load("min_o"), Load("min_n"), Load("close_n"),
        Load("max_o"), Load("min_n"), Load("max_n"), Load("close_o")}},
      {"onto the title bar",
       {kCloseButton, kTitleFree},
       {Load("min_n"), Load("max_n"), Load("close_o"), Load("min_n"), Load("max_n"),
        Load("close_n")}},
      {"onto the caption",
       {kCloseButton, kCaption},
       {Load("min_n"), Load("max_n"), Load("close_o"), Load("min_n"), Load("max_n"),
        Load("close_n")}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    // Drops the images loaded at start-up, so the list holds just what the path caused.
    f.host.clearCalls();
    for (const Spot& at : c.path) f.pointer.moveTo(at.x, at.y);
    EXPECT_EQ(Effects(f), c.effects) << c.what;
  }
}

// Leaving the window brings no movement that resets the buttons, so nothing is loaded and pctMax
// keeps max_o.
TEST(CaptionButtons, AnOverImageStaysWhenThePointerLeavesTheWindow) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.pointer.moveTo(kMaxButton.x, kMaxButton.y);
  f.host.clearCalls();
  f.pointer.moveToScreen(5, 5);  // far outside the window
  EXPECT_TRUE(Effects(f).empty());
  EXPECT_EQ(*f.frmMain().pctMax.Picture(),
            SkinImage(testing_support::InstallDir(), "skin/max_o.bmp"));
}

TEST(CaptionButtons, ClicksShowTheClickedImageAndActInTheirOwnOrder) {
  struct Case {
    const char* what;
    // Runs before the call log is cleared, so the over images it loads are missing from the
    // expected effects.
    std::function<void(ProgramFixture&)> before;  // brings the window into its state
    std::function<void(ProgramFixture&)> act;
    Calls_ effects;
    forms::WindowState after;
  };
  auto overMin = [](ProgramFixture& f) { MoveOver(f, f.frmMain().pctMin); };
  auto overMax = [](ProgramFixture& f) { MoveOver(f, f.frmMain().pctMax); };
  // Sets the state first and moves second: the button's rectangle must be that of the maximized
  // window.
  auto maximized = [](ProgramFixture& f) {
    f.frmMain().SetWindowState(forms::WindowState::Maximized);
    MoveOver(f, f.frmMain().pctMax);
  };
  auto onTitle = [](ProgramFixture& f) { f.pointer.moveTo(kTitleFree.x, kTitleFree.y); };
  auto onCaption = [](ProgramFixture& f) { f.pointer.moveTo(kCaption.x, kCaption.y); };
  auto click = [](ProgramFixture& f) { PressAndRelease(f); };
  // The expected effects hold one toggle, not two, so the first click on the title bar or caption
  // must leave no trace of its own.
  auto doubleClick = [](ProgramFixture& f) {
    PressAndRelease(f);
    PressAndRelease(f);
  };
  const Case cases[] = {
      // Minimize: image, sound, then the state (whose resize handling repaints).
      {"minimize",
       overMin,
       click,
       {Load("min_c"), Sound("min"), "Paint", "SetState 1"},
       forms::WindowState::Minimized},
      // Maximize: image, state, then the sound, after the resize handling.
      {"maximize",
       overMax,
       click,
       {Load("max_c"), "Paint", Sound("max"), "SetState 2"},
       forms::WindowState::Maximized},
      {"restore",
       maximized,
       click,
       {Load("max_c"), "Paint", Sound("min"), "SetState 0"},
       forms::WindowState::Normal},
      {"double-click on the title bar",
       onTitle,
       doubleClick,
       {Load("max_c"), "Paint", Sound("max"), "SetState 2"},
       forms::WindowState::Maximized},
      {"double-click on the caption",
       onCaption,
       doubleClick,
       {Load("max_c"), "Paint", Sound("max"), "SetState 2"},
       forms::WindowState::Maximized},
      {"double-click on a maximized title bar",
       [](ProgramFixture& f) {
         // Set directly rather than by a click, so no sound is left over from getting here.
         f.frmMain().SetWindowState(forms::WindowState::Maximized);
         f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
       },
       doubleClick,
       {Load("max_c"), "Paint", Sound("min"), "SetState 0"},
       forms::WindowState::Normal},
      // Holding the button changes no image: the clicked image comes with the Click.
      {"press only",
       overMin,
       [](ProgramFixture& f) { f.pointer.press(); },
       {},
       forms::WindowState::Normal},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    c.before(f);
    f.runtime.flush();
    // Sounds are requested with nostop: one still playing would turn the expected "started" into
    // "dropped".
    f.host.advance(5000);  // no earlier sound still plays
    f.host.clearCalls();
    c.act(f);
    EXPECT_EQ(Effects(f), c.effects) << c.what;
    EXPECT_EQ(f.frmMain().WindowState(), c.after) << c.what;
  }
}

// Close is the button whose sound comes before its image; the program then ends with code 0 and no
// state change.
TEST(CaptionButtons, CloseStartsItsSoundShowsItsImageAndEndsTheProgram) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  MoveOver(f, f.frmMain().pctClose);
  f.host.clearCalls();
  PressAndRelease(f);
  EXPECT_EQ(Effects(f), (Calls_{Sound("close"), Load("close_c"), "EndProgram 0"}));
  EXPECT_TRUE(f.host.programEnded());
  EXPECT_EQ(f.host.exitCode(), 0);
}

// Calls the handler directly, with no pointer involved. The clicked image is still loaded before
// the beep, but no sound file is requested and the state stays minimized.
TEST(CaptionButtons, TheMaximizeToggleOnlyBeepsWhileMinimized) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.frmMain().SetWindowState(forms::WindowState::Minimized);
  f.host.clearCalls();
  f.frmMain().pctMax_Click();
  EXPECT_EQ(Effects(f), (Calls_{Load("max_c"), "Beep"}));
  EXPECT_EQ(f.frmMain().WindowState(), forms::WindowState::Minimized);
}

// No time is advanced between the two clicks, so the maximize sound is still playing when the
// restore asks for its own. That request is dropped rather than cutting the first one off, yet the
// window does return to normal. The "restore" case above, with 5000 advanced before its click,
// gets "started".
TEST(CaptionButtons, ARestoreDuringTheMaximizeSoundIsSilent) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  MoveOver(f, f.frmMain().pctMax);
  PressAndRelease(f);
  MoveOver(f, f.frmMain().pctMax);  // at the maximized title bar's end now
  f.host.clearCalls();
  PressAndRelease(f);
  EXPECT_EQ(f.frmMain().WindowState(), forms::WindowState::Normal);
  EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"PlaySound"}), (Calls_{Sound("min", "dropped")}));
}

TEST(CaptionButtons, TheClickedImageStaysUntilAResettingMovement) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  const std::filesystem::path skin = testing_support::InstallDir();
  MoveOver(f, m.pctMin);
  PressAndRelease(f);
  ASSERT_EQ(m.WindowState(), forms::WindowState::Minimized);
  // Brings the window back without a pointer movement, so the image from the click must still be
  // there.
  f.runtime.PostWindowRestored();  // restored from the task bar
  EXPECT_EQ(*m.pctMin.Picture(), SkinImage(skin, "skin/min_c.bmp"));
  // Movements over the edges, the bottom bar, the strip and the icon leave it.
  for (const Spot at : {kLeftEdge, kRightEdge, kBottomBar, kStrip, kIcon}) {
    f.pointer.moveTo(at.x, at.y);
    EXPECT_EQ(*m.pctMin.Picture(), SkinImage(skin, "skin/min_c.bmp"));
  }
  // The free surface is a place that does reset the buttons: min_c gives way to min_n.
  f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
  EXPECT_EQ(*m.pctMin.Picture(), SkinImage(skin, "skin/min_n.bmp"));
}

TEST(CaptionButtons, AMissingImageEndsTheProgramAtItsFirstUse) {
  struct Case {
    const char* file;
    Spot at;
    bool click;
    // Includes the failing load itself, since the host records the request before the error. For
    // close_c the sound comes first, as in a normal close.
    Calls_ effectsBeforeTheError;
  };
  const Case cases[] = {
      {"max_o", kMaxButton, false, {Load("min_n"), Load("close_n"), Load("max_o")}},
      {"close_o", kCloseButton, false, {Load("min_n"), Load("max_n"), Load("close_o")}},
      {"min_c", kMinButton, true, {Load("min_c")}},
      {"max_c", kMaxButton, true, {Load("max_c")}},
      {"close_c", kCloseButton, true, {Sound("close"), Load("close_c")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SkinCopy skin;
    const std::string relative = "skin/" + std::string(c.file) + ".bmp";
    // Removed before the program starts, and the start must still succeed: these images are not
    // read until a hover or click needs them.
    skin.remove(relative);
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start()) << "not needed at start-up";
    // For a click case the hover is only preparation. It happens before the log is cleared, so its
    // loads are not expected; for a hover case the move further down is the action under test.
    if (c.click) f.pointer.moveTo(c.at.x, c.at.y);
    ASSERT_FALSE(f.host.programEnded());
    f.host.clearCalls();
    if (c.click)
      PressAndRelease(f);
    else
      f.pointer.moveTo(c.at.x, c.at.y);
    Calls_ expected = c.effectsBeforeTheError;
    // The error must be the last effect: with min_c missing, neither the minimize sound nor
    // "SetState 1" may follow the load. Code 1 tells this end from the close button's 0.
    expected.push_back("EndProgram 1");
    EXPECT_EQ(Effects(f), expected);
    EXPECT_NE(f.host.lastErrorReport().find((skin.path() / relative).string()), std::string::npos)
        << f.host.lastErrorReport();
    EXPECT_NE(f.host.exitCode(), 0);
  }
}

}  // namespace
