// BMP files through the platform's own loader.
//
// Provides: every BMP variant LoadImageW reads (1 to 32 bits, RLE, bit-field
// and OS/2 headers), converted to the runtime's 32-bit top-down image; files
// stored top-down go through GDI's DIB engine instead (Wine's LoadImage turns
// them black).
// Lacks: an alpha channel (every pixel comes back opaque, as GDI shows it).
#pragma once

#include <string>

#include "forms/image.h"

namespace win32host {

// Throws forms::RuntimeError naming the file: 53 when it does not exist, 481
// when the loader cannot read it as a bitmap.
forms::Image LoadBitmapFile(const std::string& path);

}  // namespace win32host
