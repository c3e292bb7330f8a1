// Start-up: what the Load handler and the first display do, in order; the
// versioned caption; the reset of the caption buttons from the window's free
// surface only; the end of the program; a missing start-up bitmap.
#include <gtest/gtest.h>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;
using Calls_ = std::vector<std::string>;

// Builds the expected calls in the form Calls() gives once the application folder is cut out:
// "min_n" becomes "LoadBitmap /skin/min_n.bmp". Compare the result only with calls that were given
// App.Path, or the folder stays in front and nothing matches.
Calls_ Loads(const std::vector<std::string>& files) {
  Calls_ out;
  for (const std::string& file : files) out.push_back("LoadBitmap /skin/" + file + ".bmp");
  return out;
}

TEST(WindowStartup, LoadsAndPaintsInOrderThenShowsTheWindowCentred) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& frmMain = f.frmMain();

  // The three title tiles come before the icon, so the title bar is already painted once inside
  // the Load handling, and painted again by the first display.
  const Calls_ load = Loads({"min_n", "max_n", "close_n", "tl_a", "top_a", "tr_a", "icon"});
  // First display: the window step, then the strip, the bottom bar and the title bar.
  const Calls_ firstDisplay = Loads({"tl_a", "top_a", "tr_a", "scrool", "scrool", "bl_a", "bot_a",
                                     "br_a", "tl_a", "top_a", "tr_a"});
  Calls_ expected = load;
  expected.insert(expected.end(), firstDisplay.begin(), firstDisplay.end());
  // Compares the whole sequence, so an extra, missing, repeated or swapped load fails the test.
  EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"LoadBitmap"}), expected);

  // Shown once, centred on the 1280 x 1024 screen, at its design size, normal.
  EXPECT_EQ(f.host.callsStartingWith({"ShowWindow"}).size(), 1u);
  // (1280 - 465) / 2 is 407.5, which becomes the whole pixel 407; (1024 - 256) / 2 is 384.
  EXPECT_EQ(f.host.geometry(), (forms::PixelRect{407, 384, 465, 256}));
  // Twips at 15 to the pixel: 6975 / 15 = 465 and 3840 / 15 = 256, the size in the rectangle
  // above.
  EXPECT_FLOAT_EQ(frmMain.Width(), 6975);
  EXPECT_FLOAT_EQ(frmMain.Height(), 3840);
  EXPECT_EQ(frmMain.WindowState(), forms::WindowState::Normal);
  EXPECT_FALSE(frmMain.bDrag);

  // The design caption "Ombrix Tesk" is never seen.
  EXPECT_EQ(Calls(f.host, "", {"SetCaption"}), (Calls_{"SetCaption Tesk Skin v1.0"}));
  // Both labels carry the same text, since the second one is the shadow of the first.
  EXPECT_EQ(frmMain.lblTitle.Caption(), "Tesk Skin v1.0");
  EXPECT_EQ(frmMain.lblTitleS.Caption(), "Tesk Skin v1.0");

  // The normal button images and the icon, each area sized to its image.
  const std::filesystem::path skin = testing_support::InstallDir();
  EXPECT_EQ(*frmMain.pctMin.Picture(), SkinImage(skin, "skin/min_n.bmp"));
  EXPECT_EQ(*frmMain.pctMax.Picture(), SkinImage(skin, "skin/max_n.bmp"));
  EXPECT_EQ(*frmMain.pctClose.Picture(), SkinImage(skin, "skin/close_n.bmp"));
  EXPECT_EQ(*frmMain.pctIco.Picture(), SkinImage(skin, "skin/icon.bmp"));
  EXPECT_EQ(frmMain.pctIco.wholePixelRect(), (forms::PixelRect{8, 3, 17, 17}));

  // Placed by the first Resize handling: buttons at the right end, the
  // 98-pixel caption centred with its shadow 2 pixels right and below.
  EXPECT_FLOAT_EQ(frmMain.pctClose.Left(), 446);
  EXPECT_FLOAT_EQ(frmMain.pctMax.Left(), 427);
  EXPECT_FLOAT_EQ(frmMain.pctMin.Left(), 410);
  EXPECT_FLOAT_EQ(frmMain.pctMin.Top(), 4);
  // (465 - 98) / 2 = 183.5; the half pixel is kept, so this must not be compared as a whole
  // number.
  EXPECT_FLOAT_EQ(frmMain.lblTitle.Left(), 183.5f);
  EXPECT_FLOAT_EQ(frmMain.lblTitle.Top(), 3);
  EXPECT_FLOAT_EQ(frmMain.lblTitleS.Left(), 185.5f);
  EXPECT_FLOAT_EQ(frmMain.lblTitleS.Top(), 5);
  EXPECT_EQ(f.host.shape().bounds(), (forms::PixelRect{0, 0, 465, 256}));
}

TEST(WindowStartup, DocksTheFrameAroundTheFreeSurface) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  // The pieces fill the window without overlap: 256 - 25 - 7 leaves 224 rows for the sides, and
  // the strip ends where the right edge begins, 448 + 15 = 463.
  EXPECT_EQ(m.pctTitle.wholePixelRect(), (forms::PixelRect{0, 0, 465, 25}));
  EXPECT_EQ(m.pctBottom.wholePixelRect(), (forms::PixelRect{0, 249, 465, 7}));
  EXPECT_EQ(m.pctLeft.wholePixelRect(), (forms::PixelRect{0, 25, 2, 224}));
  EXPECT_EQ(m.pctRight.wholePixelRect(), (forms::PixelRect{463, 25, 2, 224}));
  EXPECT_EQ(m.pctScrool.wholePixelRect(), (forms::PixelRect{448, 25, 15, 224}));
  EXPECT_FALSE(m.pctCont.Visible());
  // The free middle shows the window's light grey.
  EXPECT_EQ(f.host.presented().at(kFreeSurface.x, kFreeSurface.y), forms::Rgb(0xE0, 0xE0, 0xE0));
  // The edges show their sizing pointers.
  struct Case {
    Spot at;
    forms::MousePointer cursor;
  };
  for (const Case& c :
       {Case{kLeftEdge, forms::MousePointer::SizeWE}, Case{kRightEdge, forms::MousePointer::SizeWE},
        Case{kBottomBar, forms::MousePointer::SizeNS},
        Case{kFreeSurface, forms::MousePointer::Default}}) {
    // The free surface is the last case, so the default pointer has to come back after a sizing
    // pointer was shown.
    f.pointer.moveTo(c.at.x, c.at.y);
    EXPECT_EQ(f.host.cursor(), c.cursor) << "at " << c.at.x << ", " << c.at.y;
  }
}

TEST(WindowStartup, CaptionCarriesTheApplicationsMajorAndMinorVersion) {
  struct Case {
    // The two numbers are written without padding, which is why 2 and 5 must not read like 2 and
    // 50 or 2 and 05.
    int16_t major, minor;
    const char* caption;
  };
  const Case cases[] = {
      {1, 0, "Tesk Skin v1.0"},    // one digit, not the "1.00" of the version text
      {2, 15, "Tesk Skin v2.15"},  //
      {2, 5, "Tesk Skin v2.5"},    // not 2.05
      {1, 10, "Tesk Skin v1.10"},
  };
  for (const Case& c : cases) {
    // The version has to be in the configuration before the program starts, because the caption is
    // composed during start-up; hence a new program for each case.
    headless::Config config;
    config.app.major = c.major;
    config.app.minor = c.minor;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    EXPECT_EQ(f.frmMain().Caption(), c.caption);
    EXPECT_EQ(f.frmMain().lblTitle.Caption(), c.caption);
    EXPECT_EQ(f.frmMain().lblTitleS.Caption(), c.caption);
    // The form's property and the caption the host received are checked separately, as one could
    // change without the other.
    EXPECT_EQ(f.host.caption(), c.caption);
  }
}

TEST(WindowStartup, OnlyTheFreeSurfaceResetsTheCaptionButtons) {
  struct Case {
    const char* where;
    Spot at;
    // Empty where the buttons must keep their look; the picture expected below is chosen by the
    // same test.
    Calls_ loads;
  };
  const Case cases[] = {
      {"free surface", kFreeSurface, Loads({"min_n", "max_n", "close_n"})},
      {"left edge", kLeftEdge, {}},
      {"right edge", kRightEdge, {}},
      {"bottom bar", kBottomBar, {}},
      {"strip", kStrip, {}},
      {"icon", kIcon, {}},
  };
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  const forms::Image minOver = SkinImage(testing_support::InstallDir(), "skin/min_o.bmp");
  const forms::Image minNormal = SkinImage(testing_support::InstallDir(), "skin/min_n.bmp");
  for (const Case& c : cases) {
    // Each case needs the minimize button in its pointer-over look first. After a case without a
    // reset it still has that look; after the free surface it gets it again here.
    f.pointer.moveTo(kMinButton.x, kMinButton.y);
    ASSERT_EQ(*f.frmMain().pctMin.Picture(), minOver);
    // Drops the load of the pointer-over image, so that only what the next move causes is counted.
    f.host.clearCalls();
    f.pointer.moveTo(c.at.x, c.at.y);
    EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"LoadBitmap"}), c.loads) << c.where;
    EXPECT_EQ(*f.frmMain().pctMin.Picture(), c.loads.empty() ? minOver : minNormal) << c.where;
  }
}

TEST(WindowStartup, ClosingFromTheSystemEndsTheProgramAtOnce) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.host.clearCalls();
  f.runtime.PostCloseRequest();
  EXPECT_TRUE(f.host.programEnded());
  EXPECT_EQ(f.host.exitCode(), 0);
  // The full call list is compared, so ending must not hide, repaint or load anything on the way
  // out.
  EXPECT_EQ(f.host.calls(), (Calls_{"EndProgram 0"}));
  // Nothing is looked at after the end.
  f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
  EXPECT_EQ(f.host.calls(), (Calls_{"EndProgram 0"}));
}

TEST(WindowStartup, AMissingStartupBitmapEndsTheProgramBeforeTheWindowShows) {
  // The eleven different files of the start-up sequence in the first test, each named once
  // although some are loaded repeatedly. A bitmap added to start-up belongs here too.
  const char* const files[] = {"min_n", "max_n",  "close_n", "tl_a",  "top_a", "tr_a",
                               "icon",  "scrool", "bl_a",    "bot_a", "br_a"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // A fresh copy for each file, so exactly one bitmap is missing at a time and the installed
    // skin is left alone.
    SkinCopy skin;
    const std::string relative = "skin/" + std::string(file) + ".bmp";
    skin.remove(relative);
    ProgramFixture f(skin.path());
    EXPECT_FALSE(f.program.start());

    const std::string path = (skin.path() / relative).string();
    EXPECT_NE(f.host.lastErrorReport().find(path), std::string::npos) << f.host.lastErrorReport();
    EXPECT_NE(f.host.lastErrorReport().find("53"), std::string::npos) << f.host.lastErrorReport();
    const Calls_ loads = f.host.callsStartingWith({"LoadBitmap"});
    // Must stop the test here when nothing was loaded, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "LoadBitmap " + path) << "the failing load is the last one";
    EXPECT_TRUE(f.host.callsStartingWith({"ShowWindow", "Present"}).empty());
    EXPECT_TRUE(f.host.programEnded());
    // A failed start has to be distinguishable from a normal close, which ends with 0.
    EXPECT_NE(f.host.exitCode(), 0);
  }
}

TEST(WindowStartup, AMissingIconEndsTheProgramAfterTheCaptionsWereSet) {
  SkinCopy skin;
  // The icon is the last bitmap of the Load handling, so everything the handler does earlier has
  // happened when this load fails. The form can still be read after the program has ended.
  skin.remove("skin/icon.bmp");
  ProgramFixture f(skin.path());
  EXPECT_FALSE(f.program.start());
  EXPECT_EQ(f.frmMain().Caption(), "Tesk Skin v1.0");
  EXPECT_EQ(f.frmMain().lblTitleS.Caption(), "Tesk Skin v1.0");
}

}  // namespace
