// Picture areas: persistent images, their reset, sizing to the picture, BitBlt.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/gdi.h"
#include "forms_test_form.h"

namespace {

using testing_support::RuntimeFixture;

forms::Picture Solid(int32_t w, int32_t h, forms::Pixel p) {
  return std::make_shared<const forms::Image>(w, h, p);
}

const forms::Pixel kRed = forms::Rgb(255, 0, 0), kBlue = forms::Rgb(0, 0, 255);

TEST(PersistentImage, SettingThePictureWipesWhatWasDrawn) {
  RuntimeFixture f;
  forms::PictureBox& title = f.form.title;
  title.SetBackColor(0x00112233);
  forms::PictureBox tile(f.form, "tile");
  tile.SetAutoSize(true);
  tile.SetAutoRedraw(true);
  tile.SetPicture(Solid(6, 24, kBlue));
  EXPECT_EQ(tile.image().width(), 6);
  EXPECT_FLOAT_EQ(tile.Width(), 6.0f);  // sized to the picture

  forms::BitBlt(title.hDC(), 100, 0, 6, 24, tile.hDC(), 0, 0, forms::SRCCOPY);
  EXPECT_EQ(title.image().at(100, 0), kBlue);
  title.SetPicture(Solid(6, 30, kRed));
  EXPECT_EQ(title.image().at(0, 24), kRed);  // the picture at (0, 0) at its own size
  EXPECT_EQ(title.image().at(100, 0), forms::ToPixel(0x00112233));
  EXPECT_EQ(title.image().at(6, 0), forms::ToPixel(0x00112233));
}

TEST(BitBlt, ClipsAndReadsMissingSourcePixelsAsTheSourceBackground) {
  RuntimeFixture f;
  forms::PictureBox tile(f.form, "tile");
  tile.SetAutoSize(true);
  tile.SetAutoRedraw(true);
  tile.SetBackColor(0x0000FF00);
  tile.SetPicture(Solid(4, 4, kRed));
  forms::PictureBox& strip = f.form.strip;  // 15 x 224 once docked
  ASSERT_TRUE(f.runtime.Start(f.form));
  EXPECT_TRUE(forms::BitBlt(strip.hDC(), 13, 222, 6, 6, tile.hDC(), 0, 0, forms::SRCCOPY));
  EXPECT_EQ(strip.image().at(14, 223), kRed);
  EXPECT_EQ(strip.image().at(13, 222), kRed);
  EXPECT_FALSE(forms::BitBlt(strip.hDC(), 0, 0, 6, 6, tile.hDC(), 0, 0, 0x00EE0086));
  forms::BitBlt(strip.hDC(), 0, 0, 6, 6, tile.hDC(), 0, 0, forms::SRCCOPY);
  EXPECT_EQ(strip.image().at(3, 3), kRed);
  EXPECT_EQ(strip.image().at(5, 5), forms::ToPixel(0x0000FF00));
}

// Blits are carried out when the image is next looked at, not when they are
// asked for: what shows then must be what blitting at once gives, in order,
// with each source as it was at its blit. Nothing is looked at between the
// steps of a case.
TEST(BitBlt, WhatShowsIsWhatEachBlitGaveAtItsTime) {
  const forms::Pixel kGreen = forms::Rgb(0, 255, 0);
  struct Case {
    const char* name;
    std::function<void(forms::PictureBox& bar, forms::PictureBox& tile)> draw;
    std::function<void(forms::Image& expected)> expect;  // on the bar's background
  };
  const Case cases[] = {
      {"the source's picture replaced after the blit",
       [&](forms::PictureBox& bar, forms::PictureBox& tile) {
         forms::BitBlt(bar.hDC(), 0, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
         tile.SetPicture(Solid(4, 4, kRed));
         forms::BitBlt(bar.hDC(), 10, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
       },
       [&](forms::Image& e) {
         e.fill({0, 0, 4, 4}, kBlue);
         e.fill({10, 0, 4, 4}, kRed);
       }},
      {"blits before a reset are wiped, those after it stay",
       [&](forms::PictureBox& bar, forms::PictureBox& tile) {
         forms::BitBlt(bar.hDC(), 0, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
         bar.SetPicture(Solid(2, 2, kGreen));
         forms::BitBlt(bar.hDC(), 20, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
       },
       [&](forms::Image& e) {
         e.fill({0, 0, 2, 2}, kGreen);
         e.fill({20, 0, 4, 4}, kBlue);
       }},
      {"a blit of an area onto itself reads it as it was before that blit",
       [&](forms::PictureBox& bar, forms::PictureBox& tile) {
         forms::BitBlt(bar.hDC(), 0, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
         forms::BitBlt(bar.hDC(), 2, 0, 8, 4, bar.hDC(), 0, 0, forms::SRCCOPY);
       },
       [&](forms::Image& e) {
         e.fill({0, 0, 6, 4}, kBlue);  // the block's first 4 columns were blue, the rest not
       }},
      {"a blit over one that was owed, then a reset of the source",
       [&](forms::PictureBox& bar, forms::PictureBox& tile) {
         forms::BitBlt(bar.hDC(), 0, 0, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
         tile.SetPicture(Solid(2, 2, kRed));  // the tile shrinks: its missing pixels read green
         forms::BitBlt(bar.hDC(), 1, 1, 4, 4, tile.hDC(), 0, 0, forms::SRCCOPY);
         tile.SetPicture(Solid(4, 4, kGreen));
       },
       [&](forms::Image& e) {
         e.fill({0, 0, 4, 4}, kBlue);
         e.fill({1, 1, 4, 4}, kGreen);
         e.fill({1, 1, 2, 2}, kRed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeFixture f;
    forms::PictureBox& bar = f.form.title;
    bar.SetAutoRedraw(true);
    bar.SetBackColor(0x00112233);
    forms::PictureBox tile(f.form, "tile");
    tile.SetAutoSize(true);
    tile.SetAutoRedraw(true);
    tile.SetBackColor(0x0000FF00);
    tile.SetPicture(Solid(4, 4, kBlue));
    ASSERT_TRUE(f.runtime.Start(f.form));
    const forms::Image before = bar.image();
    c.draw(bar, tile);
    forms::Image expected(before.width(), before.height(), forms::ToPixel(0x00112233));
    c.expect(expected);
    EXPECT_EQ(bar.image(), expected);
  }
}

TEST(Composite, StoredFirstLiesOnTopAndLabelsLieBelowPictureAreas) {
  RuntimeFixture f;
  f.form.title.SetPicture(Solid(465, 25, kBlue));
  f.form.button.SetPicture(Solid(15, 17, kRed));
  f.form.caption.SetCaption(
      "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");  // runs under the button
  f.form.caption.SetAutoSize(true);
  f.form.caption.SetForeColor(0x0000FF00);
  ASSERT_TRUE(f.runtime.Start(f.form));
  const forms::Image& img = f.host.presented();
  EXPECT_EQ(img.at(380, 10), kRed);                         // the button, over the caption
  EXPECT_EQ(img.at(202, 8), forms::Rgb(0, 255, 0));         // a glyph of the caption
  EXPECT_EQ(img.at(200, 0), kBlue);                         // transparent label background
  EXPECT_EQ(img.at(230, 100), forms::ToPixel(0x00E0E0E0));  // the form's own surface
}

TEST(Composite, PresentsOnlyWhatChanged) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.host.clearCalls();
  f.runtime.PostPointerMove(0, 0, 0);  // an event, so the runtime flushes
  f.form.button.SetPicture(Solid(15, 17, kRed));
  f.runtime.PostPointerMove(1, 1, 0);
  const auto presents = f.host.callsStartingWith({"Present"});
  ASSERT_EQ(presents.size(), 1u);
  EXPECT_EQ(presents[0], "Present 376,4 15x17");
  EXPECT_EQ(f.host.presented().at(380, 10), kRed);
}

// What the handlers do again without changing a pixel (a bar repainted with
// the same tiles, a control placed again in the same whole pixels, moved away
// and back) is composed but nothing of it is presented: the host already
// shows it.
TEST(Composite, WhatComesOutAsItWasIsNotPresented) {
  struct Case {
    std::string name;
    std::function<void(testing_support::DockedForm&)> act;
  };
  const Case cases[] = {
      {"the same picture again", [](auto& form) { form.title.SetPicture(Solid(465, 25, kBlue)); }},
      {"a part of a pixel to the right",
       [](auto& form) { form.button.SetLeft(form.button.Left() + 0.3f); }},
      {"away and back",
       [](auto& form) {
         const float left = form.button.Left();
         form.button.SetLeft(20);
         form.button.SetLeft(left);
       }},
      {"the caption's own text again", [](auto& form) { form.caption.SetCaption("Caption"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeFixture f;
    f.form.title.SetPicture(Solid(465, 25, kBlue));
    f.form.button.SetPicture(Solid(15, 17, kRed));
    f.form.caption.SetCaption("Caption");
    ASSERT_TRUE(f.runtime.Start(f.form));
    f.runtime.PostPointerMove(0, 0, 0);
    f.host.clearCalls();
    c.act(f.form);
    f.runtime.PostPointerMove(1, 1, 0);
    EXPECT_TRUE(f.host.callsStartingWith({"Present"}).empty());
    EXPECT_TRUE(f.host.presented() == f.form.composedAfresh());
  }
}

// A control moved over another, across the edge of its container, and back:
// after each event the host shows what a whole composition gives.
TEST(Composite, AControlMovedOntoAnotherShowsAsAWholeCompositionGives) {
  RuntimeFixture f;
  f.form.title.SetPicture(Solid(465, 25, kBlue));
  f.form.button.SetPicture(Solid(15, 17, kRed));
  f.form.caption.SetCaption("MMMMMMMMMMMMMMM");
  f.form.caption.SetAutoSize(true);
  f.form.caption.SetForeColor(0x0000FF00);
  ASSERT_TRUE(f.runtime.Start(f.form));
  const float home = f.form.button.Left();
  const float onCaption = f.form.caption.Left() + 10;
  int32_t event = 0;
  for (const float left : {onCaption, onCaption + 1, -7.0f, 458.0f, 600.0f, home}) {
    SCOPED_TRACE(left);
    f.form.button.SetLeft(left);
    f.runtime.PostPointerMove(++event, 0, 0);
    const forms::Image whole = f.form.composedAfresh();
    ASSERT_EQ(f.host.presented().width(), whole.width());
    EXPECT_TRUE(f.host.presented() == whole);
  }
}

// A blit shows at the next presentation whether or not the image was reset
// since the last one (a reset marks the whole area; later blits mark their own).
TEST(Composite, ABlitShowsWhetherTheImageWasResetSinceThePresentOrNot) {
  struct Case {
    std::string name;
    bool resetFirst;  // the image reset in the event before the blit's
    bool resetWith;   // and in the blit's own event, before it
  };
  const Case cases[] = {
      {"reset in the same event", false, true},
      {"reset an event before", true, false},
      {"reset in both", true, true},
      {"never reset", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeFixture f;
    forms::PictureBox tile(f.form, "tile");
    tile.SetVisible(false);
    tile.SetAutoSize(true);
    tile.SetAutoRedraw(true);
    tile.SetPicture(Solid(6, 24, kRed));
    f.form.title.SetPicture(Solid(465, 25, kBlue));
    ASSERT_TRUE(f.runtime.Start(f.form));
    f.runtime.PostPointerMove(0, 0, 0);
    if (c.resetFirst) f.form.title.SetPicture(Solid(465, 25, kBlue));
    f.runtime.PostPointerMove(1, 0, 0);
    if (c.resetWith) f.form.title.SetPicture(Solid(465, 25, kBlue));
    forms::BitBlt(f.form.title.hDC(), 60, 0, 6, 24, tile.hDC(), 0, 0, forms::SRCCOPY);
    f.runtime.PostPointerMove(2, 0, 0);
    EXPECT_EQ(f.host.presented().at(62, 10), kRed);
    EXPECT_TRUE(f.host.presented() == f.form.composedAfresh());
  }
}

// A picture area that changes size in place keeps showing what it drew, and
// only what it gains or uncovers is composed again: both must show, with
// and without a persistent image, and a child it no longer covers must go.
// A bordered one moves its border: it is composed again whole.
TEST(Composite, APictureAreaSizedInPlaceShowsWhatItGainsAndUncovers) {
  struct Case {
    std::string name;
    float width, height;  // the new size, pixels (from 40 x 30)
  };
  const Case cases[] = {
      {"wider", 55, 30},   {"taller", 40, 47},   {"narrower", 25, 30},
      {"shorter", 40, 12}, {"both ways", 70, 5}, {"gone", 0, 0},
  };
  for (const int16_t border : {int16_t(0), int16_t(1)})
    for (const bool persistent : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (persistent ? ", persistent image" : ", no persistent image") +
                     (border == 1 ? ", bordered" : ""));
        RuntimeFixture f;
        forms::PictureBox box(f.form, "box");
        box.SetBorderStyle(border);
        box.SetAutoRedraw(persistent);
        box.SetBackColor(0x00336699);
        box.SetDesignRect(1500, 900, 600, 450);  // 40 x 30 pixels at (100, 60)
        forms::PictureBox child(box, "child");
        child.SetBackColor(0x0000FF00);
        child.SetDesignRect(300, 225, 450, 300);  // reaches past the box's right and bottom
        forms::PictureBox tile(f.form, "tile");
        tile.SetVisible(false);
        tile.SetAutoSize(true);
        tile.SetAutoRedraw(true);
        tile.SetPicture(Solid(6, 6, kRed));
        ASSERT_TRUE(f.runtime.Start(f.form));
        forms::BitBlt(box.hDC(), 2, 2, 6, 6, tile.hDC(), 0, 0, forms::SRCCOPY);
        f.runtime.PostPointerMove(0, 0, 0);
        ASSERT_EQ(f.host.presented().at(104 + 2 * border, 64 + 2 * border), kRed);

        box.Move(box.Left(), box.Top(), c.width, c.height);  // the form measures in pixels
        f.runtime.PostPointerMove(1, 0, 0);
        EXPECT_TRUE(f.host.presented() == f.form.composedAfresh());
      }
    }
}

}  // namespace
