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

// Qt's reader alone on the checked bytes of the file at `path`.
forms::Image DecodeWithQt(const std::string& path, const hostfiles::CheckedBitmap& bitmap);

}  // namespace qtimage
