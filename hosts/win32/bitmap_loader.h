// BMP files through GDI, from memory.
//
// Provides: the bitmaps hostfiles::CheckBitmapBytes accepts (1 to 32 bits,
// RLE8 and RLE4, bit fields, OS/2 and later headers, top-down and bottom-up),
// read once by hostfiles::ReadSkinBitmap and decoded by SetDIBits into the
// runtime's 32-bit top-down image; uncompressed 24-bit ones, the common
// case, by hostfiles::DecodeDirectly (the same pixels at a tenth of the
// cost under Wine, a test there holds the two equal). (LoadImageW cannot read memory, trusts the
// file's sizes, and Wine's turns top-down files black.) Every load reads the
// file again; what a decoder keeps between loads is GDI's working storage:
// its memory DC and a DIB section per picture size (under Wine, making and
// deleting a DC and a section costs about 100 µs a bitmap, SetDIBits into a
// kept one under 1 µs).
// Lacks: an alpha channel (every pixel comes back opaque, as GDI shows it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "forms/image.h"
#include "hosts/files/skin_bitmap.h"

struct HDC__;
struct HBITMAP__;

namespace win32host {

class BitmapDecoder {
 public:
  BitmapDecoder();
  ~BitmapDecoder();
  BitmapDecoder(const BitmapDecoder&) = delete;
  BitmapDecoder& operator=(const BitmapDecoder&) = delete;

  // Throws forms::RuntimeError naming the file: 53 when it does not exist,
  // 481 with the reason when it is not a bitmap the checks and GDI take, 7
  // when memory runs out.
  forms::Image load(const std::string& path);

 private:
  struct Section {
    HBITMAP__* bitmap = nullptr;
    void* bits = nullptr;
  };
  // A section of exactly this size: a kept one, or (over the bound) one made
  // for this picture alone, which `release` deletes.
  Section sectionFor(int32_t width, int32_t height);
  void release(const Section& section, int32_t width, int32_t height);
  forms::Image decode(const hostfiles::CheckedBitmap& bitmap, const std::string& path);

  HDC__* dc_ = nullptr;
  std::map<std::pair<int32_t, int32_t>, Section> kept_;
  size_t keptPixels_ = 0;
};

// One load with a decoder of its own (nothing kept): for tools that load a
// file now and then.
forms::Image LoadBitmapFile(const std::string& path);

}  // namespace win32host
