#include "hosts/win32/bitmap_loader.h"

#include <cstring>
#include <optional>
#include <utility>

#include "hosts/files/direct_decode.h"
#include "hosts/files/skin_bitmap.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

namespace {

// The checked picture as GDI takes it: a plain 40-byte header with the
// palette widened to RGBQUADs (or the three masks), whatever header the file
// had. GDI sees only what the checks vouched for.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

DWORD GdiCompression(hostfiles::BitmapCompression compression) {
  switch (compression) {
    case hostfiles::BitmapCompression::Rle8:
      return BI_RLE8;
    case hostfiles::BitmapCompression::Rle4:
      return BI_RLE4;
    case hostfiles::BitmapCompression::BitFields:
      return BI_BITFIELDS;
    case hostfiles::BitmapCompression::None:
      break;
  }
  return BI_RGB;
}

DibHeader Describe(const hostfiles::BitmapLayout& layout) {
  DibHeader dib{};
  BITMAPINFOHEADER& header = dib.header;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = layout.width;
  header.biHeight = layout.topDown ? -layout.height : layout.height;
  header.biPlanes = 1;
  header.biBitCount = layout.bitCount;
  header.biCompression = GdiCompression(layout.compression);
  // For RLE, GDI reads the runs up to this many bytes and no further.
  header.biSizeImage = static_cast<DWORD>(layout.bitsSize);
  if (layout.compression == hostfiles::BitmapCompression::BitFields) {
    std::memcpy(dib.colors, layout.masks, sizeof layout.masks);
  } else {
    header.biClrUsed = static_cast<DWORD>(layout.palette.size());
    for (size_t i = 0; i < layout.palette.size(); ++i) {
      const uint32_t rgb = layout.palette[i];
      dib.colors[i] = RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                              static_cast<BYTE>(rgb >> 16), 0};
    }
  }
  return dib;
}

// Pictures up to this many pixels keep their section; together the kept ones
// hold at most kMaxKeptPixels (16 MiB), and a picture that would pass that
// empties the store first. A skin has a few dozen sizes at most.
constexpr size_t kMaxKeptPicturePixels = size_t(1) << 20;
constexpr size_t kMaxKeptPixels = size_t(4) << 20;

}  // namespace

BitmapDecoder::BitmapDecoder() : dc_(CreateCompatibleDC(nullptr)) {}

BitmapDecoder::~BitmapDecoder() {
  for (auto& [size, section] : kept_) DeleteObject(section.bitmap);
  if (dc_ != nullptr) DeleteDC(dc_);
}

BitmapDecoder::Section BitmapDecoder::sectionFor(int32_t width, int32_t height) {
  const auto key = std::make_pair(width, height);
  if (auto found = kept_.find(key); found != kept_.end()) return found->second;
  // The runtime's own layout: 32-bit top-down rows, 0xAARRGGBB in memory
  // order B, G, R, A.
  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = width;
  target.bmiHeader.biHeight = -height;
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biCompression = BI_RGB;
  Section section;
  section.bitmap = CreateDIBSection(dc_, &target, DIB_RGB_COLORS, &section.bits, nullptr, 0);
  if (section.bitmap == nullptr) throw std::bad_alloc();
  const size_t pixels = size_t(width) * size_t(height);
  if (pixels <= kMaxKeptPicturePixels) {
    if (keptPixels_ + pixels > kMaxKeptPixels) {
      for (auto& [size, old] : kept_) DeleteObject(old.bitmap);
      kept_.clear();
      keptPixels_ = 0;
    }
    kept_.emplace(key, section);
    keptPixels_ += pixels;
  }
  return section;
}

void BitmapDecoder::release(const Section& section, int32_t width, int32_t height) {
  const auto found = kept_.find(std::make_pair(width, height));
  if (found == kept_.end() || found->second.bitmap != section.bitmap) DeleteObject(section.bitmap);
}

forms::Image BitmapDecoder::decode(const hostfiles::CheckedBitmap& bitmap,
                                   const std::string& path) {
  const hostfiles::BitmapLayout& layout = bitmap.layout;
  if (dc_ == nullptr) throw std::bad_alloc();
  forms::Image image(layout.width, layout.height);
  const DibHeader source = Describe(layout);
  const Section section = sectionFor(layout.width, layout.height);
  const size_t bytes = image.pixels().size() * sizeof(forms::Pixel);
  // RLE runs may skip pixels: they stay zero (black), as in a new section.
  std::memset(section.bits, 0, bytes);
  const int rows = SetDIBits(dc_, section.bitmap, 0, static_cast<UINT>(layout.height),
                             bitmap.bytes.data() + layout.bitsOffset,
                             reinterpret_cast<const BITMAPINFO*>(&source), DIB_RGB_COLORS);
  GdiFlush();
  if (rows > 0) {
    // GDI leaves the fourth byte undefined (zero) for bitmaps without alpha.
    const auto* from = static_cast<const forms::Pixel*>(section.bits);
    forms::Pixel* to = image.pixels().data();
    for (size_t i = 0, n = image.pixels().size(); i < n; ++i) to[i] = from[i] | 0xFF000000u;
  }
  release(section, layout.width, layout.height);
  if (rows <= 0) hostfiles::FailUndecodable(path);
  return image;
}

forms::Image BitmapDecoder::load(const std::string& path) {
  const hostfiles::CheckedBitmap bitmap = hostfiles::ReadSkinBitmap(path);
  return hostfiles::DecodeSkinBitmap(path, [&] {
    if (std::optional<forms::Image> direct = hostfiles::DecodeDirectly(bitmap))
      return std::move(*direct);
    return decode(bitmap, path);
  });
}

forms::Image LoadBitmapFile(const std::string& path) { return BitmapDecoder().load(path); }

}  // namespace win32host
