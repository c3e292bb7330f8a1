// The frame painters: how the title bar, the bottom bar and the strip are
// composed from tiles, with clipping. Solid fixture tiles one column (or row)
// short of their block make every copy visible: the missing column reads as
// the tile buffer's background colour, so each tile leaves a mark at its
// last column and a misplaced, missing or extra tile changes the row.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "forms/gdi.h"
#include "frame/mdl_declarations.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SkinCopy;

constexpr uint32_t kLeftRgb = 0xFF0000;           // 'L' left corner
constexpr uint32_t kMiddleRgb = 0x00FF00;         // 'M' middle tile
constexpr uint32_t kRightRgb = 0x0000FF;          // 'R' right corner
constexpr uint32_t kOtherLookRgb = 0xFFFF00;      // 'Y' every tile of the look not asked for
constexpr forms::Color kPieceBack = 0x00FFFF00;   // 'C' cyan, the pieces' background colour
constexpr forms::Color kBufferBack = 0x00FF00FF;  // 'B' magenta, the tile buffer's

char Letter(forms::Pixel p) {
  switch (p) {
    case forms::Rgb(0xFF, 0, 0):
      return 'L';
    case forms::Rgb(0, 0xFF, 0):
      return 'M';
    case forms::Rgb(0, 0, 0xFF):
      return 'R';
    case forms::Rgb(0xFF, 0xFF, 0):
      return 'Y';
    case forms::ToPixel(kPieceBack):
      return 'C';
    case forms::ToPixel(kBufferBack):
      return 'B';
    default:
      return '?';
  }
}

std::string Row(const forms::Image& image, int32_t y) {
  std::string out;
  for (int32_t x = 0; x < image.width(); ++x) out += Letter(image.at(x, y));
  return out;
}

std::string Column(const forms::Image& image, int32_t x) {
  std::string out;
  for (int32_t y = 0; y < image.height(); ++y) out += Letter(image.at(x, y));
  return out;
}

std::string Repeat(std::string_view unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

headless::Config InFolder(const fs::path& folder) {
  headless::Config config;
  config.app.path = folder.string();
  return config;
}

float Twips(int32_t pixels) { return float(pixels) * 15.0f; }

// Frame pieces of any size, laid out as the main window has them (title bar
// and strip in pixels, bottom bar in twips in a window that measures pixels).
struct PaintBench {
  PaintBench(const fs::path& folder, int32_t width, int32_t stripWidth, int32_t stripHeight)
      : host(InFolder(folder)) {
    form.SetScaleMode(forms::ScaleMode::Pixels);
    for (forms::PictureBox* piece : {&pctTitle, &pctBottom, &pctScrool}) {
      piece->SetAutoRedraw(true);
      piece->SetBackColor(kPieceBack);
    }
    pctTitle.SetScaleMode(forms::ScaleMode::Pixels);
    pctTitle.SetDesignRect(0, 0, Twips(width), Twips(25));
    pctBottom.SetDesignRect(0, Twips(30), Twips(width), Twips(7));
    pctScrool.SetScaleMode(forms::ScaleMode::Pixels);
    pctScrool.SetAutoSize(true);
    pctScrool.SetDesignRect(0, Twips(40), Twips(stripWidth), Twips(stripHeight));
    pctCont.SetBorderStyle(1);
    pctCont.SetAutoRedraw(true);
    pctCont.SetAutoSize(true);
    pctCont.SetBackColor(kBufferBack);
    pctCont.SetVisible(false);
  }

  mdlDeclarations::FrameParts parts() { return {form, pctTitle, pctBottom, pctScrool, pctCont}; }
  std::vector<std::string> loads() {
    return window_tests::Calls(host, runtime.App.Path, {"LoadBitmap"});
  }

  headless::HeadlessHost host;
  forms::Runtime runtime{host};
  forms::Form form{runtime, "frmBench"};
  forms::PictureBox pctTitle{form, "pctTitle"};
  forms::PictureBox pctBottom{form, "pctBottom"};
  forms::PictureBox pctScrool{form, "pctScrool"};
  forms::PictureBox pctCont{form, "pctCont"};
};

// The look asked for gets the marked fixture tiles, the other one plain 'Y'
// tiles, so a painter that picks the wrong files shows it.
void WriteTiles(SkinCopy& skin, const char* const (&look)[3], const char* const (&other)[3],
                int32_t side, int32_t leftWidth, int32_t leftHeight, int32_t height) {
  skin.writeBitmap(look[0], leftWidth, leftHeight, kLeftRgb);
  skin.writeBitmap(look[1], side - 1, height, kMiddleRgb);
  skin.writeBitmap(look[2], side, height, kRightRgb);
  for (const char* file : other) skin.writeBitmap(file, side, height, kOtherLookRgb);
}

constexpr const char* kActiveTitle[3] = {"skin/tl_a.bmp", "skin/top_a.bmp", "skin/tr_a.bmp"};
constexpr const char* kPassiveTitle[3] = {"skin/tl_p.bmp", "skin/top_p.bmp", "skin/tr_p.bmp"};
constexpr const char* kActiveBottom[3] = {"skin/bl_a.bmp", "skin/bot_a.bmp", "skin/br_a.bmp"};
constexpr const char* kPassiveBottom[3] = {"skin/bl_p.bmp", "skin/bot_p.bmp", "skin/br_p.bmp"};

std::vector<std::string> LoadsOf(const char* const (&files)[3]) {
  std::vector<std::string> out;
  for (const char* file : files) out.push_back("LoadBitmap /" + std::string(file));
  return out;
}

TEST(PaintTitleBar, TilesTheBarBetweenItsCornersInEitherLook) {
  // The left corner is 8 x 25: its columns 6 and 7 are covered by the first
  // tile on rows 0..23 and its row 24 shows below the tiles.
  struct Case {
    int32_t width;
    std::string tileRows;  // rows 0..23
  };
  const Case cases[] = {
      // Tiles at 6, 12, ..., 456; the corner at 459 covers the last tile's end.
      {465, "LLLLLL" + Repeat("MMMMMB", 75) + "MMM" + "RRRRRR"},
      // A multiple of 6: the corner at 24 covers the last tile exactly.
      {30, "LLLLLL" + Repeat("MMMMMB", 3) + "RRRRRR"},
      // One tile at 6 (6 <= 13 - 6), mostly under the corner at 7.
      {13,
       "LLLLLL"
       "M"
       "RRRRRR"},
      // Below 12 no middle tile; the corner at W - 6 lies over the left corner.
      {11,
       "LLLLL"
       "RRRRRR"},
  };
  for (const bool active : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "W = " << c.width << (active ? " active" : " passive"));
      SkinCopy skin;
      WriteTiles(skin, active ? kActiveTitle : kPassiveTitle, active ? kPassiveTitle : kActiveTitle,
                 6, 8, 25, 24);
      PaintBench bench(skin.path(), c.width, 15, 224);
      mdlDeclarations::PaintTitleBar(bench.parts(), active);
      mdlDeclarations::PaintTitleBar(bench.parts(), active);

      const forms::Image& bar = bench.pctTitle.image();
      ASSERT_EQ(bar.width(), c.width);
      ASSERT_EQ(bar.height(), 25);
      for (int32_t y = 0; y < 24; ++y) ASSERT_EQ(Row(bar, y), c.tileRows) << "row " << y;
      // Below the tiles: only the left corner and the bar's background colour.
      EXPECT_EQ(Row(bar, 24), "LLLLLLLL" + std::string(size_t(c.width - 8), 'C'));
      // Three files per paint, read again by every paint.
      const std::vector<std::string> onePaint = LoadsOf(active ? kActiveTitle : kPassiveTitle);
      std::vector<std::string> expected = onePaint;
      expected.insert(expected.end(), onePaint.begin(), onePaint.end());
      EXPECT_EQ(bench.loads(), expected);
    }
  }
}

TEST(PaintBottomBar, RunsTheTilesToTheRightEdgeAndDrawsTheCornerLast) {
  // Tiles at 7, 14, ..., 462 (the last clipped); the corner at 458, drawn
  // last, covers 458..464 in full.
  const std::string expected = "LLLLLLL" + Repeat("MMMMMMB", 64) + "MMM" + "RRRRRRR";
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "passive");
    SkinCopy skin;
    WriteTiles(skin, active ? kActiveBottom : kPassiveBottom,
               active ? kPassiveBottom : kActiveBottom, 7, 9, 7, 7);
    PaintBench bench(skin.path(), 465, 15, 224);
    mdlDeclarations::PaintBottomBar(bench.parts(), active);

    const forms::Image& bar = bench.pctBottom.image();
    ASSERT_EQ(bar.width(), 465);
    ASSERT_EQ(bar.height(), 7);
    for (int32_t y = 0; y < 7; ++y) EXPECT_EQ(Row(bar, y), expected) << "row " << y;
    EXPECT_EQ(bench.loads(), LoadsOf(active ? kActiveBottom : kPassiveBottom));
  }
}

TEST(PaintScrollStrip, TilesDownTheWholeStripOverWhatItShows) {
  struct Case {
    int32_t height;
    std::string column0;
  };
  const std::string tile = std::string(14, 'M') + "B";  // a 15 x 14 tile in its 15 x 15 block
  const Case cases[] = {
      {224, Repeat(tile, 14) + std::string(14, 'M')},  // the tile at 210 clipped at row 223
      {225, Repeat(tile, 15)},                         // the copy at y = 225 lies wholly outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "H = " << c.height);
    SkinCopy skin;
    skin.writeBitmap("skin/scrool.bmp", 15, 14, kMiddleRgb);
    skin.writeBitmap("skin/marker.bmp", 1, 5, kLeftRgb);
    // A strip wider than the tile, with a mark drawn on it beforehand.
    PaintBench bench(skin.path(), 465, 17, c.height);
    bench.pctCont.SetPicture(
        bench.runtime.LoadPicture(bench.runtime.App.Path + "/skin/marker.bmp"));
    forms::BitBlt(bench.pctScrool.hDC(), 16, 0, 1, 5, bench.pctCont.hDC(), 0, 0, forms::SRCCOPY);
    bench.host.clearCalls();

    mdlDeclarations::PaintScrollStrip(bench.parts());

    const forms::Image& strip = bench.pctScrool.image();
    ASSERT_EQ(strip.height(), c.height);
    for (int32_t x = 0; x < 15; ++x) ASSERT_EQ(Column(strip, x), c.column0) << "column " << x;
    const std::string untouched(size_t(c.height - 5), 'C');
    EXPECT_EQ(Column(strip, 15), "CCCCC" + untouched);
    EXPECT_EQ(Column(strip, 16), "LLLLL" + untouched) << "the strip's image was reset";
    EXPECT_EQ(bench.loads(), (std::vector<std::string>{"LoadBitmap /skin/scrool.bmp"}));
  }
}

TEST(PaintTitleBar, PassiveThenActiveLeavesNoTraceOfThePassiveLook) {
  testing_support::ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& frmMain = f.frmMain();
  const forms::Image activeTitle = frmMain.pctTitle.image();
  const forms::Image activeBottom = frmMain.pctBottom.image();

  mdlDeclarations::PaintTitleBar(frmMain.frameParts(), false);
  mdlDeclarations::PaintBottomBar(frmMain.frameParts(), false);
  ASSERT_NE(frmMain.pctTitle.image(), activeTitle) << "the default skin's passive look is muted";
  ASSERT_NE(frmMain.pctBottom.image(), activeBottom);

  mdlDeclarations::PaintTitleBar(frmMain.frameParts(), true);
  mdlDeclarations::PaintBottomBar(frmMain.frameParts(), true);
  EXPECT_EQ(frmMain.pctTitle.image(), activeTitle);
  EXPECT_EQ(frmMain.pctBottom.image(), activeBottom);
}

}  // namespace
