// The files beside the program: how a path is built, the wave player's call,
// and that every use reads its file again.
#include <gtest/gtest.h>

#include "frame/mdl_declarations.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;

// The relative part is written with backslashes, as the program's own paths are, and begins with
// one, so it is joined to the folder without adding a separator.
TEST(AppFile, AppendsTheRelativePathWithThePlatformsSeparator) {
  struct Case {
    const char* folder;
    char separator;
    const char* relative;
    const char* expected;
  };
  const Case cases[] = {
      {"/opt/tesk-skin", '/', "\\skin\\icon.bmp", "/opt/tesk-skin/skin/icon.bmp"},
      {"C:\\Program Files\\Tesk", '\\', "\\wav\\close.wav",
       "C:\\Program Files\\Tesk\\wav\\close.wav"},
      // Only the relative part is converted: the folder is taken as the platform gives it.
      {"/home/a\\b", '/', "\\skin\\tl_a.bmp", "/home/a\\b/skin/tl_a.bmp"},
      {"/home/Пользователь", '/', "\\wav\\min.wav", "/home/Пользователь/wav/min.wav"},
  };
  for (const Case& c : cases) {
    forms::AppObject app;
    app.Path = c.folder;
    app.PathSeparator = c.separator;
    EXPECT_EQ(mdlDeclarations::AppFile(app, c.relative), c.expected);
  }
}

TEST(PlayWave, StartsTheFileAsyncWithoutDefaultOrInterruption) {
  SkinCopy skin;
  // Removed before the program fixture is made, so that the third request finds no file.
  skin.remove("wav/max.wav");
  ProgramFixture f(skin.path());
  const std::string folder = f.runtime.App.Path;
  mdlDeclarations::PlayWave(f.runtime, folder + "/wav/close.wav");
  mdlDeclarations::PlayWave(f.runtime, folder + "/wav/min.wav");  // the first still plays
  // Moves the host's clock past the end of close.wav. Without it the third request would be
  // dropped as an interruption, and the missing file would not be tried.
  f.host.advance(5000);
  mdlDeclarations::PlayWave(f.runtime, folder + "/wav/max.wav");  // missing: silence, no error
  EXPECT_EQ(Calls(f.host, folder, {"PlaySound"}),
            (std::vector<std::string>{"PlaySound /wav/close.wav async,nodefault,nostop started",
                                      "PlaySound /wav/min.wav async,nodefault,nostop dropped",
                                      "PlaySound /wav/max.wav async,nodefault,nostop silent"}));
  EXPECT_FALSE(f.host.programEnded());
}

TEST(SkinFiles, AReplacedFileShowsAtItsNextUse) {
  SkinCopy skin;
  ProgramFixture f(skin.path());
  ASSERT_TRUE(f.program.start());
  // Two colours are needed: the second pass replaces a file the program has already read, so a
  // picture kept from the first pass would show the wrong colour.
  for (const uint32_t rgb : {0xFF0000u, 0x00FF00u}) {
    skin.writeBitmap("skin/min_o.bmp", 15, 17, rgb);
    // Leaves the button first, so that the next move enters it again and the picture for the
    // pointer over it is loaded anew.
    f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
    f.pointer.moveTo(kMinButton.x, kMinButton.y);
    ASSERT_TRUE(f.frmMain().pctMin.Picture());
    EXPECT_EQ(*f.frmMain().pctMin.Picture(), SkinImage(skin.path(), "skin/min_o.bmp"));
  }
}

TEST(SkinFiles, WithoutAnyWaveFileEveryButtonWorksSilently) {
  SkinCopy skin;
  for (const char* wave : {"wav/close.wav", "wav/max.wav", "wav/min.wav"}) skin.remove(wave);
  ProgramFixture f(skin.path());
  ASSERT_TRUE(f.program.start());
  f.pointer.click(kMaxButton.x, kMaxButton.y);
  ASSERT_EQ(f.frmMain().WindowState(), forms::WindowState::Maximized);
  // Maximizing moves the button, so its place is read from the control; adding 7 pixels lands
  // inside it. The height of the click does not change.
  f.pointer.click(f.frmMain().pctMax.wholePixelRect().x + 7, kMaxButton.y);
  ASSERT_EQ(f.frmMain().WindowState(), forms::WindowState::Normal);
  f.pointer.click(kMinButton.x, kMinButton.y);
  ASSERT_EQ(f.frmMain().WindowState(), forms::WindowState::Minimized);
  // The restore asks for min.wav just as the minimize does, which is why two such requests follow
  // one for max.wav. With no file to play, nothing is playing, so they are silent and not dropped.
  EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"PlaySound", "ReportError"}),
            (std::vector<std::string>{"PlaySound /wav/max.wav async,nodefault,nostop silent",
                                      "PlaySound /wav/min.wav async,nodefault,nostop silent",
                                      "PlaySound /wav/min.wav async,nodefault,nostop silent"}));
}

}  // namespace
