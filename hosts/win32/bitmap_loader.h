// BMP files through GDI, from memory.
//
// Provides: the bitmaps hostfiles::CheckBitmapBytes accepts (1 to 32 bits,
// RLE8 and RLE4, bit fields, OS/2 and later headers, top-down and bottom-up),
// read once by hostfiles::ReadSkinBitmap and decoded by SetDIBits into the
// runtime's 32-bit top-down image. (LoadImageW cannot read memory, trusts the
// file's sizes, and Wine's turns top-down files black.)
// Lacks: an alpha channel (every pixel comes back opaque, as GDI shows it).
#pragma once

#include <string>

#include "forms/image.h"

namespace win32host {

// Throws forms::RuntimeError naming the file: 53 when it does not exist, 481
// with the reason when it is not a bitmap the checks and GDI take, 7 when
// memory runs out.
forms::Image LoadBitmapFile(const std::string& path);

}  // namespace win32host
