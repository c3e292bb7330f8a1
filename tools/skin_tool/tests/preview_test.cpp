// The preview is the program's own picture: each look and each button state
// on the sheet equals, pixel for pixel, the composite of the program driven
// on the headless host the unit tests use (with the same real font), at the
// start-up size and at the minimum size. And the sheet's layout is fixed.
#include "tools/skin_tool/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/pointer.h"
#include "hosts/qt/text_renderer.h"
#include "tesk_version.h"
#include "tools/skin_tool/check.h"
#include "tools/skin_tool/map.h"
#include "tools/skin_tool/sheet_drawing.h"

namespace {

// The counterpart of skintool::WindowStates without the crop rectangle; over and clicked are in
// the same order, min, max, close.
struct Reference {
  forms::Image active, passive;
  std::array<forms::Image, 3> over, clicked;
  forms::Region shape;
};

// The program on the headless host, driven by its pointer as the unit tests drive it.
Reference HeadlessStates(bool minimumSize) {
  headless::Config config;
  config.app = {TESK_INSTALL_DIR, '/', TESK_PRODUCT_NAME, TESK_VERSION_MAJOR, TESK_VERSION_MINOR};
  // The headless host with the Qt host's text in place of its block glyphs.
  headless::HeadlessHost host(config);
  qthost::TextRenderer text(96.0);
  host.measure = [&](const std::string& t, const forms::Font& f) { return text.measure(t, f); };
  host.draw = [&](forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                  const std::string& t, const forms::Font& f,
                  forms::Pixel color) { text.draw(target, clip, x, y, t, f, color); };
  forms::Runtime runtime(host);
  TeskSkinProgram program(runtime);
  headless::Pointer pointer(runtime, host, program.frmMain);
  pointer.setStep(700);  // no two clicks make a double-click
  window::FrmMain& w = program.frmMain;
  Reference r;
  EXPECT_TRUE(program.start());
  if (minimumSize) {
    w.SetWidth(15);
    w.SetHeight(15);
  }
  runtime.flush();
  r.active = host.presented();
  r.shape = host.shape();
  host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
    r.passive = w.composite();
    return -1;
  };
  auto centre = [&](forms::Control& c, int32_t& x, int32_t& y) {
    float ox = 0, oy = 0;
    w.originOf(c, ox, oy);
    x = int32_t(ox) + c.wholePixelRect().width / 2;
    y = int32_t(oy) + c.wholePixelRect().height / 2;
  };
  int32_t x = 0, y = 0;
  centre(w.pctIco, x, y);
  pointer.click(x, y);
  forms::PictureBox* buttons[3] = {&w.pctMin, &w.pctMax, &w.pctClose};
  for (int i = 0; i < 3; ++i) {
    centre(*buttons[i], x, y);
    pointer.moveTo(x, y);
    r.over[size_t(i)] = host.presented();
  }
  centre(w.pctMin, x, y);
  pointer.click(x, y);
  runtime.PostWindowRestored();
  r.clicked[0] = host.presented();
  centre(w.pctMax, x, y);
  pointer.click(x, y);
  centre(w.pctMax, x, y);
  pointer.click(x, y);
  r.clicked[1] = host.presented();
  centre(w.pctClose, x, y);
  pointer.click(x, y);
  r.clicked[2] = w.composite();
  EXPECT_TRUE(host.programEnded());
  return r;
}

// The sheet's pixels of a cell against the window's within its shape.
void ExpectCellShows(const skintool::Sheet& sheet, const skintool::SheetCell& cell,
                     const forms::Image& window, const forms::Region& shape) {
  // Differences are counted and reported once per cell, so a wrong cell gives one failure with its
  // label and not thousands.
  int differing = 0;
  for (int32_t y = 0; y < cell.place.height; ++y)
    for (int32_t x = 0; x < cell.place.width; ++x) {
      const int32_t wx = cell.source.x + x, wy = cell.source.y + y;
      // Outside the shape the sheet's background must show through. This relies on a shape that is
      // not empty, since PasteWindow copies the whole window for an empty one.
      const forms::Pixel expected =
          shape.contains(wx, wy) ? window.at(wx, wy) : skintool::kSheetBackground;
      differing += sheet.image.at(cell.place.x + x, cell.place.y + y) != expected;
    }
  EXPECT_EQ(differing, 0) << cell.label;
}

// One platform serves all the tests. It is a plain pointer deleted in TearDownTestSuite so that it
// goes while main's QGuiApplication still exists; a static smart pointer would outlive that
// object.
class PreviewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform_ = skintool::MakePlatform().release(); }
  static void TearDownTestSuite() { delete platform_; }
  static skintool::SkinPlatform* platform_;
};
skintool::SkinPlatform* PreviewTest::platform_ = nullptr;

TEST_F(PreviewTest, EveryStateEqualsTheHeadlessCompositeAtBothSizes) {
  std::vector<skintool::WindowStates> sizes;
  std::vector<Reference> references;
  for (bool minimum : {false, true}) {
    std::vector<std::string> failures;
    sizes.push_back(skintool::RenderStates(*platform_, TESK_INSTALL_DIR, minimum ? 1 : 0,
                                           minimum ? 1 : 0, failures));
    ASSERT_EQ(failures, std::vector<std::string>{});
    references.push_back(HeadlessStates(minimum));
  }
  EXPECT_EQ(sizes[0].active.width(), 465);
  EXPECT_EQ(sizes[1].active.width(), 287);
  EXPECT_EQ(sizes[1].active.height(), 200);

  const skintool::Sheet sheet = skintool::ComposeSheet(*platform_, sizes, {"first", "second"});
  ASSERT_EQ(sheet.cells.size(), 22u);  // per size: two looks and nine button states
  for (size_t s = 0; s < 2; ++s) {
    const Reference& ref = references[s];
    const skintool::SheetCell* cells = &sheet.cells[s * 11];
    ExpectCellShows(sheet, cells[0], ref.active, ref.shape);
    ExpectCellShows(sheet, cells[1], ref.passive, ref.shape);
    for (size_t b = 0; b < 3; ++b) {
      ExpectCellShows(sheet, cells[2 + 3 * b], ref.active, ref.shape);
      ExpectCellShows(sheet, cells[3 + 3 * b], ref.over[b], ref.shape);
      ExpectCellShows(sheet, cells[4 + 3 * b], ref.clicked[b], ref.shape);
    }
    // The looks and states really differ, so each cell shows its own.
    EXPECT_NE(ref.active, ref.passive);
    for (size_t b = 0; b < 3; ++b) {
      EXPECT_NE(ref.active, ref.over[b]);
      EXPECT_NE(ref.over[b], ref.clicked[b]);
    }
  }
}

TEST_F(PreviewTest, TheSheetLayoutIsFixed) {
  std::vector<skintool::WindowStates> sizes;
  for (int32_t side : {0, 1}) {
    std::vector<std::string> failures;
    sizes.push_back(skintool::RenderStates(*platform_, TESK_INSTALL_DIR, side, side, failures));
    ASSERT_EQ(failures, std::vector<std::string>{});
  }
  const skintool::Sheet sheet = skintool::ComposeSheet(*platform_, sizes, {"a", "b"});
  EXPECT_EQ(sheet.image.width(), 960);
  EXPECT_EQ(sheet.image.height(), 662);
  struct Expected {
    size_t index;
    const char* label;
    forms::PixelRect labelPlace, place;
  };
  const Expected table[] = {
      {0, "active", {10, 26, 465, 16}, {10, 42, 465, 256}},
      {1, "passive (menu open)", {485, 26, 465, 16}, {485, 42, 465, 256}},
      {2, "min normal", {10, 308, 84, 16}, {10, 324, 57, 25}},
      {4, "min clicked", {198, 308, 84, 16}, {198, 324, 57, 25}},
      {10, "close clicked", {762, 308, 84, 16}, {762, 324, 57, 25}},
      {11, "active", {10, 385, 287, 16}, {10, 401, 287, 200}},
      {12, "passive (menu open)", {307, 385, 287, 16}, {307, 401, 287, 200}},
      {21, "close clicked", {762, 611, 84, 16}, {762, 627, 57, 25}},
  };
  for (const Expected& e : table) {
    const skintool::SheetCell& c = sheet.cells[e.index];
    EXPECT_EQ(c.label, e.label);
    EXPECT_EQ(c.labelPlace, e.labelPlace) << e.label;
    EXPECT_EQ(c.place, e.place) << e.label;
  }
}

TEST_F(PreviewTest, ScalingEnlargesEveryPixelToABlock) {
  forms::Image small(2, 1);
  small.set(0, 0, 0xFF112233u);
  small.set(1, 0, 0xFF445566u);
  const forms::Image big = skintool::Enlarge(small, 3);
  ASSERT_EQ(big.width(), 6);
  ASSERT_EQ(big.height(), 3);
  // The source row is always 0 because the small image is one pixel high; columns 0 to 2 must show
  // its first pixel and 3 to 5 its second.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), small.at(x / 3, 0));
}

// A copy of the default skin in a temporary folder, for a test to spoil.
class SkinFolder {
 public:
  SkinFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("tesk-skin-preview-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
    std::filesystem::create_directories(path_);
    for (const char* part : {"skin", "wav"})
      std::filesystem::copy(std::filesystem::path(TESK_INSTALL_DIR) / part, path_ / part,
                            std::filesystem::copy_options::recursive);
  }
  ~SkinFolder() { std::filesystem::remove_all(path_); }
  std::string path() const { return path_.string(); }
  std::string file(const std::string& relative) const { return (path_ / relative).string(); }
  // A w x h 24-bit BMP of one colour in place of a file.
  void writeBitmap(const std::string& relative, int32_t w, int32_t h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file(relative)), "BMP"));
  }

 private:
  std::filesystem::path path_;
  static inline int count_ = 0;
};

TEST_F(PreviewTest, AFileThatEndsTheProgramIsAHatchedPlaceholderAndTheRestIsDrawn) {
  SkinFolder spoiled;
  std::filesystem::remove(spoiled.file("skin/bot_a.bmp"));
  std::vector<std::string> failures, none;
  const skintool::WindowStates mine =
      skintool::RenderStates(*platform_, spoiled.path(), 0, 0, failures);
  const skintool::WindowStates fine =
      skintool::RenderStates(*platform_, TESK_INSTALL_DIR, 0, 0, none);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Run-time error '53': File not found: "), std::string::npos);
  EXPECT_NE(failures[0].find("bot_a.bmp"), std::string::npos);
  EXPECT_EQ(mine.placeholders, std::set<std::string>{"skin/bot_a.bmp"});
  ASSERT_EQ(mine.active.width(), 465);
  ASSERT_EQ(mine.active.height(), 256);
  // Above the bottom bar, the window as the program draws it with the whole skin.
  int differing = 0, hatched = 0;
  for (int32_t y = 0; y < 249; ++y)
    for (int32_t x = 0; x < 465; ++x) differing += mine.active.at(x, y) != fine.active.at(x, y);
  EXPECT_EQ(differing, 0);
  // The bottom bar's middle run is the placeholder's stripes.
  for (int32_t y = 249; y < 256; ++y)
    for (int32_t x = 7; x < 458; ++x) hatched += mine.active.at(x, y) == skintool::kHatchColour;
  EXPECT_GT(hatched, 451 * 7 / 4);
  // The sheet is written all the same, and says the skin fails.
  const std::string out = spoiled.file("preview.png");
  EXPECT_EQ(skintool::WritePreview(*platform_, spoiled.path(), out, {}), 1);
  EXPECT_FALSE(QImage(QString::fromStdString(out)).isNull());
}

TEST_F(PreviewTest, TheMapDrawsTheAuthorsOwnTiles) {
  SkinFolder mine;
  const QRgb colour = qRgb(0x12, 0xA4, 0x56);
  mine.writeBitmap("skin/top_a.bmp", 6, 24, colour);
  const std::string out = mine.file("map.png");
  ASSERT_EQ(skintool::WriteMap(*platform_, mine.path(), out, 1), 0);
  const QImage map(QString::fromStdString(out));
  ASSERT_FALSE(map.isNull());
  // Inside the 17th middle tile (x 96 to 101 of the window, the map's margin 12 around it).
  EXPECT_EQ(map.pixel(12 + 99, 12 + 12) & 0xFFFFFF, colour & 0xFFFFFF);
  const std::vector<skintool::TileCopy> copies = skintool::TileCopies(*platform_, mine.path());
  EXPECT_EQ(std::count_if(copies.begin(), copies.end(),
                          [](const skintool::TileCopy& c) { return c.file == "skin/top_a.bmp"; }),
            76);
}

TEST(CaptionContrast, IsTheWcagRatio) {
  struct Case {
    forms::Pixel a, b;
    double ratio;
  };
  // Black on white is 21:1, a colour on itself 1:1; #777777 on white is the
  // classic 4.48:1 and #808080 on #C0C0C0 (the caption's shadow on grey) 2.17:1.
  for (const Case& c : {Case{0xFF000000u, 0xFFFFFFFFu, 21.0}, Case{0xFF336699u, 0xFF336699u, 1.0},
                        Case{0xFF777777u, 0xFFFFFFFFu, 4.48}, Case{0xFF808080u, 0xFFC0C0C0u, 2.17}})
    EXPECT_NEAR(
        skintool::ContrastRatio(skintool::RelativeLuminance(c.a), skintool::RelativeLuminance(c.b)),
        c.ratio, 0.01);
}

// The pictures in the README are the tool's output for the default skin, as
// it stands: a change of the look or of the tool shows here until they are
// made again (the README says how).
TEST_F(PreviewTest, TheReadmePicturesAreTheToolsOwn) {
  // The process number keeps test runs that overlap from writing over each other's pictures.
  const std::filesystem::path temp =
      std::filesystem::temp_directory_path() / ("tesk-skin-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(temp);
  const std::string preview = (temp / "preview.png").string(), map = (temp / "map.png").string();
  // Default options: the start-up size at scale 1. The committed picture has to be made with the
  // same ones.
  ASSERT_EQ(skintool::WritePreview(*platform_, TESK_INSTALL_DIR, preview, {}), 0);
  ASSERT_EQ(skintool::WriteMap(*platform_, TESK_INSTALL_DIR, map, 2), 0);
  struct Picture {
    std::string made, committed;
  };
  for (const Picture& p : {Picture{preview, TESK_SOURCE_DIR "/docs/skin-preview.png"},
                           Picture{map, TESK_SOURCE_DIR "/docs/skin-map.png"}}) {
    const QImage made(QString::fromStdString(p.made));
    const QImage committed(QString::fromStdString(p.committed));
    // Checked first, because two null images compare equal and a pair that both failed to load
    // would pass.
    ASSERT_FALSE(committed.isNull()) << p.committed;
    // Both go to one format without alpha, so only the colours count and not how each PNG stores
    // them.
    EXPECT_EQ(made.convertToFormat(QImage::Format_RGB32),
              committed.convertToFormat(QImage::Format_RGB32))
        << p.committed << " is not what the tool makes now";
  }
  // Reached after a failed EXPECT too, but a failed ASSERT returns earlier and leaves the folder
  // behind.
  std::filesystem::remove_all(temp);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this has to come first;
  // offscreen needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Must exist before any test draws text, since Qt's fonts depend on it. It also takes Qt's own
  // arguments out of argv before gtest reads the rest.
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
