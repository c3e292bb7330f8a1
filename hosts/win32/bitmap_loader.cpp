#include "hosts/win32/bitmap_loader.h"

#include <cstring>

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

forms::Image Decode(const hostfiles::CheckedBitmap& bitmap, const std::string& path) {
  const hostfiles::BitmapLayout& layout = bitmap.layout;
  forms::Image image(layout.width, layout.height);
  const DibHeader source = Describe(layout);

  // The runtime's own layout: 32-bit top-down rows, 0xAARRGGBB in memory
  // order B, G, R, A.
  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = layout.width;
  target.bmiHeader.biHeight = -layout.height;
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  int rows = 0;
  if (section != nullptr) {
    rows = SetDIBits(dc, section, 0, static_cast<UINT>(layout.height),
                     bitmap.bytes.data() + layout.bitsOffset,
                     reinterpret_cast<const BITMAPINFO*>(&source), DIB_RGB_COLORS);
    GdiFlush();
    if (rows > 0)
      std::memcpy(image.pixels().data(), bits, image.pixels().size() * sizeof(forms::Pixel));
    DeleteObject(section);
  }
  DeleteDC(dc);
  if (section == nullptr) throw std::bad_alloc();
  if (rows <= 0) hostfiles::FailUndecodable(path);

  // GDI leaves the fourth byte undefined (zero) for bitmaps without alpha.
  for (forms::Pixel& pixel : image.pixels()) pixel |= 0xFF000000u;
  return image;
}

}  // namespace

forms::Image LoadBitmapFile(const std::string& path) {
  const hostfiles::CheckedBitmap bitmap = hostfiles::ReadSkinBitmap(path);
  return hostfiles::DecodeSkinBitmap(path, [&] { return Decode(bitmap, path); });
}

}  // namespace win32host
