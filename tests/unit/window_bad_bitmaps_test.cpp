// Bad skin bitmaps in the program: each kind, as a bitmap of the first
// display and as an over image used at the first hover, ends the program
// with its run-time error naming the file and its reason; a skin file
// rewritten in place while the pointer drags an edge does the same.
#include <gtest/gtest.h>

#include <fstream>

#include "bad_bitmaps.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::BadBitmap;
using testing_support::BadBitmaps;
using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;

void ExpectReport(const ProgramFixture& f, const std::string& path, const char* reason,
                  int number = 481) {
  const std::string report = f.host.lastErrorReport();
  const char* description = number == 481 ? "Invalid picture" : "File not found";
  EXPECT_EQ(report, "Run-time error '" + std::to_string(number) + "':\n\n" + description + ": " +
                        path + " (" + reason + ")");
  EXPECT_TRUE(f.host.programEnded());
  EXPECT_EQ(f.host.exitCode(), 1);
}

TEST(BadBitmaps, EndTheProgramAtStartUpBeforeTheWindowShows) {
  for (const BadBitmap& bad : BadBitmaps()) {
    SCOPED_TRACE(bad.name);
    SkinCopy skin;
    skin.remove("skin/tl_a.bmp");
    bad.make(skin.path() / "skin/tl_a.bmp");
    ProgramFixture f(skin.path());
    EXPECT_FALSE(f.program.start());
    ExpectReport(f, (skin.path() / "skin/tl_a.bmp").string(), bad.reason, bad.number);
    EXPECT_TRUE(f.host.callsStartingWith({"ShowWindow", "Present"}).empty());
  }
}

TEST(BadBitmaps, EndTheProgramAtTheirFirstUse) {
  for (const BadBitmap& bad : BadBitmaps()) {
    SCOPED_TRACE(bad.name);
    SkinCopy skin;
    skin.remove("skin/close_o.bmp");
    bad.make(skin.path() / "skin/close_o.bmp");
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
    ASSERT_FALSE(f.host.programEnded());
    f.pointer.moveTo(kCloseButton.x, kCloseButton.y);
    ExpectReport(f, (skin.path() / "skin/close_o.bmp").string(), bad.reason, bad.number);
  }
}

TEST(BadBitmaps, AFileRewrittenInPlaceDuringAnEdgeDragEndsTheProgram) {
  // What cp does to a file it overwrites: truncate, then write. Between the
  // two, or part way through the write, the next edge step reads the file.
  struct Moment {
    const char* name;
    size_t keptBytes;
    const char* reason;
  };
  const Moment moments[] = {{"just truncated", 0, "not a BMP file"},
                            {"headers written", 54, "pixel data outside the file"},
                            {"half the pixels written", 54 + 80, "pixel data cut short"}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    SkinCopy skin;
    const std::filesystem::path file = skin.path() / "skin/bot_a.bmp";
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kRightEdge.x, kRightEdge.y);
    f.pointer.press();
    f.pointer.moveTo(kRightEdge.x + 10, kRightEdge.y);
    ASSERT_FALSE(f.host.programEnded());
    std::filesystem::resize_file(file, m.keptBytes);
    f.pointer.moveTo(kRightEdge.x + 20, kRightEdge.y);
    ExpectReport(f, file.string(), m.reason);
  }
}

}  // namespace
