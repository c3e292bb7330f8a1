#include "hosts/win32/text_renderer.h"

#include <cmath>
#include <cstring>

#include "hosts/win32/utf.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

TextRenderer::TextRenderer() : dc_(CreateCompatibleDC(nullptr)), dpiY_(96) {
  HDC screen = GetDC(nullptr);
  dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
}

TextRenderer::~TextRenderer() {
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

void TextRenderer::draw(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font, forms::Pixel color) {
  const forms::PixelRect area = forms::Intersect(clip, target.bounds());
  if (area.empty() || text.empty()) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = area.width;
  info.bmiHeader.biHeight = -area.height;  // top-down, as the runtime's images
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return;
  auto* pixels = static_cast<forms::Pixel*>(bits);
  const size_t rowBytes = size_t(area.width) * sizeof(forms::Pixel);
  for (int32_t row = 0; row < area.height; ++row)
    std::memcpy(pixels + size_t(row) * size_t(area.width), target.row(area.y + row) + area.x,
                rowBytes);

  HGDIOBJ previousBitmap = SelectObject(dc_, section);
  HGDIOBJ previousFont = SelectObject(dc_, fontFor(font));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const std::wstring wide = Widen(text);
  TextOutW(dc_, x - area.x, y - area.y, wide.c_str(), static_cast<int>(wide.size()));
  GdiFlush();
  SelectObject(dc_, previousFont);
  SelectObject(dc_, previousBitmap);

  // GDI's text leaves the fourth byte zero where it drew: the result is opaque.
  for (int32_t row = 0; row < area.height; ++row) {
    const forms::Pixel* from = pixels + size_t(row) * size_t(area.width);
    forms::Pixel* to = target.row(area.y + row) + area.x;
    for (int32_t column = 0; column < area.width; ++column) to[column] = from[column] | 0xFF000000u;
  }
  DeleteObject(section);
}

}  // namespace win32host
