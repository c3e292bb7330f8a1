/*
 * Draws the parts that the tool's sheets are made of, straight into a forms::Image. Each painting
 * function cuts its work to the image's bounds, so callers may pass places that lie partly
 * outside.
 */
#include "tools/skin_tool/sheet_drawing.h"

namespace skintool {

// The sheet's own notes: Tahoma at 8 points, the caption's face.
forms::Font LabelFont() {
  forms::Font font;
  font.name = "Tahoma";
  font.sizePoints = 8.0f;
  font.charset = forms::kCyrillicCharset;
  return font;
}

void DrawLabel(SkinPlatform& platform, forms::Image& sheet, const forms::PixelRect& clip,
               const std::string& text) {
  // The text still starts at the clip's own corner, even when the sheet's edge cuts the clip
  // smaller.
  platform.drawText(sheet, forms::Intersect(clip, sheet.bounds()), clip.x, clip.y, text,
                    LabelFont(), kLabelColour);
}

void PasteWindow(forms::Image& sheet, int32_t x, int32_t y, const forms::Image& window,
                 const forms::PixelRect& area, const forms::Region& shape) {
  for (int32_t row = 0; row < area.height; ++row)
    for (int32_t column = 0; column < area.width; ++column) {
      const int32_t wx = area.x + column, wy = area.y + row;
      const int32_t sx = x + column, sy = y + row;
      if (wx < 0 || wy < 0 || wx >= window.width() || wy >= window.height()) continue;
      if (sx < 0 || sy < 0 || sx >= sheet.width() || sy >= sheet.height()) continue;
      // An empty shape means an uncut window, so everything is copied.
      if (!shape.empty() && !shape.contains(wx, wy)) continue;
      // Alpha is forced to opaque, whatever the window's pixel holds there.
      sheet.set(sx, sy, window.at(wx, wy) | 0xFF000000u);
    }
}

void DrawOutline(forms::Image& image, const forms::PixelRect& r, forms::Pixel colour) {
  if (r.width <= 0 || r.height <= 0) return;
  // Four strips one pixel thick, all inside the rectangle: with y 10 and height 5 the bottom one
  // is row 14.
  const forms::PixelRect edges[] = {{r.x, r.y, r.width, 1},
                                    {r.x, r.y + r.height - 1, r.width, 1},
                                    {r.x, r.y, 1, r.height},
                                    {r.x + r.width - 1, r.y, 1, r.height}};
  for (const forms::PixelRect& e : edges) image.fill(forms::Intersect(e, image.bounds()), colour);
}

forms::Image Enlarge(const forms::Image& image, int scale) {
  if (scale <= 1) return image;
  forms::Image out(image.width() * scale, image.height() * scale);
  for (int32_t y = 0; y < out.height(); ++y) {
    // Integer division picks the source pixel: at scale 3, rows 0 to 2 read row 0 and row 3 reads
    // row 1.
    const forms::Pixel* from = image.row(y / scale);
    forms::Pixel* to = out.row(y);
    for (int32_t x = 0; x < out.width(); ++x) to[x] = from[x / scale];
  }
  return out;
}

}  // namespace skintool
