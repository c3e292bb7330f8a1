#include "hosts/win32/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "hosts/win32/utf.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

// Points become logical pixels at 96 dpi, whatever the screen's density: the
// runtime asks for the device's size itself when it composes at a larger
// scale, and measures at the logical one.
TextRenderer::TextRenderer() : dc_(CreateCompatibleDC(nullptr)), dpiY_(96) {}

TextRenderer::~TextRenderer() {
  if (surface_ != nullptr) {
    SelectObject(dc_, originalBitmap_);
    DeleteObject(surface_);
  }
  for (auto& [key, font] : fonts_) DeleteObject(font);
  DeleteDC(dc_);
}

HFONT TextRenderer::fontFor(const forms::Font& font) {
  const auto key = std::make_tuple(font.name, font.sizePoints, font.weight, font.italic,
                                   font.underline, font.strikethrough, font.charset);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // A negative height asks for the character height (em size) in pixels.
  const int height = -static_cast<int>(std::lround(double(font.sizePoints) * dpiY_ / 72.0));
  HFONT created =
      CreateFontW(height, 0, 0, 0, font.weight, font.italic, font.underline, font.strikethrough,
                  static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(font.name).c_str());
  fonts_.emplace(key, created);
  return created;
}

forms::TextExtent TextRenderer::measure(const std::string& text, const forms::Font& font) {
  const std::wstring wide = Widen(text);
  HGDIOBJ previous = SelectObject(dc_, fontFor(font));
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  if (wide.empty()) {
    // An empty caption still has the font's height.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(dc_, previous);
  return {size.cx, size.cy};
}

std::vector<int> TextRenderer::scaledAdvances(const std::wstring& text, const forms::Font& font,
                                              double scale) {
  forms::Font logical = font;
  logical.sizePoints = float(double(font.sizePoints) / scale);
  HGDIOBJ previous = SelectObject(dc_, fontFor(logical));
  std::vector<int> ends(text.size());
  SIZE size{};
  const bool measured = GetTextExtentExPointW(dc_, text.c_str(), static_cast<int>(text.size()), 0,
                                              nullptr, ends.data(), &size);
  SelectObject(dc_, previous);
  if (!measured) return {};
  // Each character's advance: the distance between its scaled end and the
  // one before it, so that rounding never adds up along the line.
  std::vector<int> advances(text.size());
  int before = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    const int end = static_cast<int>(std::lround(ends[i] * scale));
    advances[i] = end - before;
    before = end;
  }
  return advances;
}

void TextRenderer::draw(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font, forms::Pixel color,
                        double scale) {
  const forms::PixelRect area = forms::Intersect(clip, target.bounds());
  if (area.empty() || text.empty()) return;

  // The drawing surface is kept and grows geometrically: under Wine, making
  // and deleting a DIB section for each label costs more than drawing it.
  if (!reserve(area.width, area.height)) return;
  auto* pixels = static_cast<forms::Pixel*>(surfaceBits_);
  const size_t stride = size_t(surfaceWidth_);
  const size_t rowBytes = size_t(area.width) * sizeof(forms::Pixel);
  for (int32_t row = 0; row < area.height; ++row)
    std::memcpy(pixels + size_t(row) * stride, target.row(area.y + row) + area.x, rowBytes);

  // Whatever GDI draws beyond the area on the larger surface is never copied back.
  HGDIOBJ previousFont = SelectObject(dc_, fontFor(font));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const std::wstring wide = Widen(text);
  // At a device scale the glyphs are the device-size font's, placed where the
  // logical layout (measured at the logical size) puts them scaled: GDI's
  // whole-pixel advances grow differently from size to size, and the line
  // must keep to the label the runtime sized.
  const std::vector<int> advances =
      scale != 1.0 ? scaledAdvances(wide, font, scale) : std::vector<int>();
  ExtTextOutW(dc_, x - area.x, y - area.y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
              advances.empty() ? nullptr : advances.data());
  GdiFlush();
  SelectObject(dc_, previousFont);

  // GDI's text leaves the fourth byte zero where it drew: the result is opaque.
  for (int32_t row = 0; row < area.height; ++row) {
    const forms::Pixel* from = pixels + size_t(row) * stride;
    forms::Pixel* to = target.row(area.y + row) + area.x;
    for (int32_t column = 0; column < area.width; ++column) to[column] = from[column] | 0xFF000000u;
  }
}

bool TextRenderer::reserve(int32_t width, int32_t height) {
  if (surface_ != nullptr && width <= surfaceWidth_ && height <= surfaceHeight_) return true;
  const int32_t newWidth = std::max({width, surfaceWidth_ + surfaceWidth_ / 2, 64});
  const int32_t newHeight = std::max({height, surfaceHeight_ + surfaceHeight_ / 2, 16});
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = newWidth;
  info.bmiHeader.biHeight = -newHeight;  // top-down, as the runtime's images
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return false;
  HGDIOBJ previous = SelectObject(dc_, section);
  if (surface_ != nullptr) {
    DeleteObject(surface_);
  } else {
    originalBitmap_ = previous;  // the DC's own 1 x 1 bitmap, put back before it is deleted
  }
  surface_ = section;
  surfaceBits_ = bits;
  surfaceWidth_ = newWidth;
  surfaceHeight_ = newHeight;
  return true;
}

}  // namespace win32host
