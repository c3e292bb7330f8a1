// Label text through GDI: CreateFontW, GetTextExtentPoint32W, ExtTextOutW.
//
// Provides: the label font as asked (face, points at 96 logical dpi,
// weight, italic, underline, strike-out, character set), measured and drawn
// with a transparent background into the runtime's images.
// Lacks: nothing the labels use; font smoothing is whatever the system has.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "forms/image.h"
#include "forms/vocabulary.h"

struct HDC__;
struct HFONT__;
struct HBITMAP__;

namespace win32host {

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  forms::TextExtent measure(const std::string& text, const forms::Font& font);
  // Draws into `target` inside `clip` only: GDI draws into a kept DIB section
  // holding a copy of that area, which is then copied back. `font` is the
  // size to draw at; at a device `scale` other than 1 the characters are
  // placed as the font of 1/scale that size lays them out, scaled.
  void draw(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
            const std::string& text, const forms::Font& font, forms::Pixel color,
            double scale = 1.0);

 private:
  HFONT__* fontFor(const forms::Font& font);
  std::vector<int> scaledAdvances(const std::wstring& text, const forms::Font& font, double scale);
  // Makes the kept drawing surface at least this large; false when GDI cannot.
  bool reserve(int32_t width, int32_t height);

  HDC__* dc_;  // a memory DC compatible with the screen, for measuring and drawing
  int dpiY_;
  // The drawing surface, selected into dc_ while it lives: a top-down 32-bit
  // DIB section that only grows.
  HBITMAP__* surface_ = nullptr;
  void* surfaceBits_ = nullptr;
  int32_t surfaceWidth_ = 0, surfaceHeight_ = 0;
  void* originalBitmap_ = nullptr;
  // Fonts are GDI objects made once per distinct font; the labels ask for one.
  std::map<std::tuple<std::string, float, int16_t, bool, bool, bool, int16_t>, HFONT__*> fonts_;
};

}  // namespace win32host
