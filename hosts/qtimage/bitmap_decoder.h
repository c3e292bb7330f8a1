// BMP decoding through Qt's image reader, shared by the headless and Qt hosts.
#pragma once

#include <string>

#include "forms/image.h"
#include "hosts/files/skin_bitmap.h"

namespace qtimage {

// Decodes a BMP file: read once and checked by hostfiles::ReadSkinBitmap
// (which says the variants taken), then decoded from memory by Qt's reader.
// Throws forms::RuntimeError naming the file: 53 when it does not exist, 481
// with the reason when it is not a readable BMP, 7 when memory runs out.
forms::Image DecodeBmpFile(const std::string& path);

// The decoding half: bytes the checks accepted, decoded by Qt's reader into
// a picture of the checked size (pixels no run-length run sets black).
// Throws forms::RuntimeError 481 naming `path` when the reader refuses them,
// 7 when memory runs out.
forms::Image DecodeCheckedBitmap(const hostfiles::CheckedBitmap& bitmap, const std::string& path);

}  // namespace qtimage
