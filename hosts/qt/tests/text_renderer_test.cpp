#include "hosts/qt/text_renderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <string>
#include <vector>

namespace {

constexpr forms::Pixel kWhite = 0xFFFFFFFF;
constexpr forms::Pixel kBlack = 0xFF000000;

// A caption's font: Tahoma, 12 pt, with Cyrillic.
forms::Font CaptionFont() {
  forms::Font font;
  font.name = "Tahoma";
  font.sizePoints = 12.0f;
  font.charset = forms::kCyrillicCharset;
  return font;
}

TEST(TextRendererTest, TahomaIsTheFreeOneAndLinesAreAsHighAsOnWindows) {
  if (!QFile::exists("/usr/share/wine/fonts/tahoma.ttf"))
    GTEST_SKIP() << "fonts-wine is not installed";
  const qthost::TextRenderer text(96);
  EXPECT_EQ(text.familyFor(CaptionFont()), "Tahoma");
  // 12 pt at 96 dpi is 16 px; Windows makes the line usWinAscent +
  // usWinDescent high, 19 px for Tahoma (Qt's own metrics give 16).
  const forms::TextExtent extent = text.measure("Tesk Skin v1.0", CaptionFont());
  EXPECT_EQ(extent.height, 19);
  EXPECT_GT(extent.width, 0);
}

TEST(TextRendererTest, AFaceThatIsMissingFallsBackToOneWithCyrillic) {
  const qthost::TextRenderer text(96);
  forms::Font font = CaptionFont();
  font.name = "No Such Face At All";
  const QString family = text.familyFor(font);
  EXPECT_NE(family, "No Such Face At All");
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic))
      << family.toStdString();
  EXPECT_GT(text.measure("В&ыход", font).width, 0);
}

TEST(TextRendererTest, SizesFollowTheScreenDpi) {
  const qthost::TextRenderer at96(96), at192(192);
  const forms::TextExtent small = at96.measure("Tesk", CaptionFont());
  const forms::TextExtent large = at192.measure("Tesk", CaptionFont());
  EXPECT_NEAR(large.height, 2 * small.height, 1);
  EXPECT_NEAR(large.width, 2 * small.width, 2);
}

TEST(TextRendererTest, DrawsOnlyInsideTheClip) {
  const qthost::TextRenderer text(96);
  forms::Image image(120, 30, kWhite);
  const forms::PixelRect clip{0, 0, 30, 30};
  text.draw(image, clip, 2, 2, "WWWWWWWW", CaptionFont(), kBlack);
  int inside = 0;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      if (image.at(x, y) == kWhite) continue;
      ASSERT_TRUE(clip.contains(x, y)) << "drawn outside the clip at " << x << "," << y;
      ++inside;
    }
  EXPECT_GT(inside, 20);
  // Transparent background: the pixels between the glyphs keep their colour.
  EXPECT_EQ(image.at(0, 0), kWhite);
}

// One renderer that has seen other fonts measures and draws each font as a
// renderer that sees it first: what it keeps of a font never leaks into the
// next one, however the fonts alternate.
TEST(TextRendererTest, KeptFontsFollowEveryChangeOfFont) {
  forms::Font bold = CaptionFont();
  bold.weight = 700;
  forms::Font large = CaptionFont();
  large.sizePoints = 20;
  forms::Font italic = CaptionFont();
  italic.italic = true;
  forms::Font other = CaptionFont();
  other.name = "DejaVu Sans";
  forms::Font underlined = CaptionFont();
  underlined.underline = true;
  const std::vector<forms::Font> sequence = {CaptionFont(), bold,  CaptionFont(), large,
                                             italic,        large, other,         underlined,
                                             CaptionFont(), bold};
  const std::string text = "Tesk Skin v1.0 Выход";

  const qthost::TextRenderer kept(96);
  for (size_t i = 0; i < sequence.size(); ++i) {
    SCOPED_TRACE("font #" + std::to_string(i));
    const forms::Font& font = sequence[i];
    const qthost::TextRenderer fresh(96);
    const forms::TextExtent keptExtent = kept.measure(text, font);
    const forms::TextExtent freshExtent = fresh.measure(text, font);
    EXPECT_EQ(keptExtent.width, freshExtent.width);
    EXPECT_EQ(keptExtent.height, freshExtent.height);

    forms::Image keptImage(240, 40, kWhite), freshImage(240, 40, kWhite);
    kept.draw(keptImage, keptImage.bounds(), 3, 2, text, font, kBlack);
    fresh.draw(freshImage, freshImage.bounds(), 3, 2, text, font, kBlack);
    EXPECT_TRUE(keptImage == freshImage);
    EXPECT_FALSE(keptImage == forms::Image(240, 40, kWhite)) << "nothing was drawn";
  }
  // The fonts really differ, so a renderer stuck on one would have failed.
  EXPECT_NE(kept.measure(text, CaptionFont()).width, kept.measure(text, bold).width);
  EXPECT_NE(kept.measure(text, CaptionFont()).height, kept.measure(text, large).height);
}

// Lines are laid out once and kept: a renderer that has drawn other texts
// (more of them than it keeps, in two fonts, at other places) draws each one
// as a renderer that draws it first, so a kept layout never shows another
// text, font or place.
TEST(TextRendererTest, KeptLinesFollowEveryChangeOfText) {
  forms::Font bold = CaptionFont();
  bold.weight = 700;
  struct Line {
    std::string text;
    forms::Font font;
    int32_t x, y;
  };
  std::vector<Line> lines;
  const std::vector<std::string> texts = {
      "Tesk Skin v1.0", "Tesk Skin v1.1", "О программе", "W",    "",
      "iiii",           "Выход",          "Tesk",        "Skin", "v1.0"};
  for (size_t i = 0; i < 3 * texts.size(); ++i) {
    const std::string& text = texts[(i * 7) % texts.size()];
    lines.push_back({text, i % 4 == 3 ? bold : CaptionFont(), int32_t(i % 5), int32_t(i % 3)});
  }

  const qthost::TextRenderer kept(96);
  std::vector<forms::Image> drawn;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line #" + std::to_string(i) + " \"" + lines[i].text + "\"");
    const Line& line = lines[i];
    const qthost::TextRenderer fresh(96);
    forms::Image keptImage(200, 30, kWhite), freshImage(200, 30, kWhite);
    kept.draw(keptImage, keptImage.bounds(), line.x, line.y, line.text, line.font, kBlack);
    fresh.draw(freshImage, freshImage.bounds(), line.x, line.y, line.text, line.font, kBlack);
    EXPECT_TRUE(keptImage == freshImage);
    EXPECT_EQ(keptImage == forms::Image(200, 30, kWhite), line.text.empty());
    drawn.push_back(std::move(keptImage));
  }
  // The texts really differ in the pictures, so a stuck layout would have failed.
  EXPECT_FALSE(drawn[0] == drawn[1]);
}

}  // namespace
