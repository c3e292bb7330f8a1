// BMP decoding for the headless and Qt hosts: Qt's image reader, and a direct
// path for the commonest variant.
#pragma once

#include <string>

#include "forms/image.h"
#include "hosts/files/skin_bitmap.h"

namespace qtimage {

// Decodes a BMP file: read once and checked by hostfiles::ReadSkinBitmap
// (which says the variants taken), then decoded from memory: by
// hostfiles::DecodeDirectly for uncompressed 24-bit rows, by Qt's reader otherwise.
// Throws forms::RuntimeError naming the file: 53 when it does not exist, 481
// with the reason when it is not a readable BMP, 7 when memory runs out.
forms::Image DecodeBmpFile(const std::string& path);

// The decoding half: bytes the checks accepted, decoded into a picture of
// the checked size (uncompressed 24-bit rows directly, everything else by
// Qt's reader; pixels no run-length run sets black). Throws
// forms::RuntimeError 481 naming `path` when the reader refuses them, 7 when
// memory runs out.
forms::Image DecodeCheckedBitmap(const hostfiles::CheckedBitmap& bitmap, const std::string& path);

// Qt's reader alone on the checked bytes of the file at `path`.
forms::Image DecodeWithQt(const std::string& path, const hostfiles::CheckedBitmap& bitmap);

}  // namespace qtimage
